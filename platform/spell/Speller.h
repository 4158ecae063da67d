#pragma once
// Word checking over Hunspell: a dictionary file (the .dic) with its affix file beside it under the
// same stem, plus the user's own word list.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Hunspell;

namespace spell {

struct WordSpan {
  qsizetype start;
  qsizetype length;
};

class Speller {
 public:
  Speller();
  ~Speller();
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  // Loads `dictionaryPath` and `<stem>.aff` beside it; false with the reason in `why`.
  bool load(const QString& dictionaryPath, QString* why);
  bool loaded() const { return hunspell_ != nullptr; }
  QString dictionaryPath() const { return path_; }

  bool isKnown(const QString& word) const;
  QStringList suggestions(const QString& word) const;
  // Adds a word to the user's list (kept across runs) and to this dictionary.
  void addToPersonalList(const QString& word);

  // The user's word list: one word a line, under the root folder.
  static QString personalListPath();

  // The words of `text` worth checking: letters with inner apostrophes; words with digits are left out.
  static std::vector<WordSpan> words(const QString& text);

 private:
  void addWord(const QString& word);
  std::unique_ptr<Hunspell> hunspell_;
  QString path_;
};

}  // namespace spell
