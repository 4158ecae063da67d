/*
 * Wraps a Hunspell dictionary for checking words, giving suggestions and adding words, and splits
 * text into the word spans worth checking. `load` must succeed before `isKnown`, `suggestions` or
 * `addWord` have any effect. Until then `isKnown` accepts every word and `suggestions` is empty.
 * Each successful load reads the personal word list into the new dictionary. `addToPersonalList`
 * adds a word to the current dictionary and appends it to that list, so later loads know it too.
 */
#include "platform/spell/Speller.h"

#include <hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/base/RootFolder.h"

namespace spell {

Speller::Speller() = default;
Speller::~Speller() = default;

bool Speller::load(const QString& dictionaryPath, QString* why) {
  const QFileInfo dic(dictionaryPath);
  // The affix file shares the dictionary's folder and drops only the last suffix: "/d/zubdic.dll"
  // gives "/d/zubdic.aff", and "/d/en.us.dic" gives "/d/en.us.aff".
  const QString aff = dic.absolutePath() + u'/' + dic.completeBaseName() + QStringLiteral(".aff");
  // Both files are checked before Hunspell is constructed, and the first one missing is named in
  // `why`.
  for (const QString& needed : {dic.absoluteFilePath(), aff}) {
    if (!QFileInfo(needed).isFile()) {
      if (why) *why = QStringLiteral("Dictionary file not found: ") + needed;
      return false;
    }
  }
  auto loaded = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                           QFile::encodeName(dic.absoluteFilePath()).constData());
  // A file that is not a word list loads as an empty dictionary that knows nothing.
  if (loaded->spell(std::string("the")) == 0 && loaded->spell(std::string("a")) == 0) {
    if (why) *why = QStringLiteral("Not a dictionary: ") + dic.absoluteFilePath();
    return false;
  }
  // The new dictionary replaces the old one only after both checks pass, so a failed load leaves
  // the previous dictionary and path in use.
  hunspell_ = std::move(loaded);
  path_ = dic.absoluteFilePath();
  // A missing or unreadable personal list is skipped without error. Blank lines are dropped, and
  // surrounding whitespace is trimmed from each word.
  QFile personal(personalListPath());
  if (personal.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : personal.readAll().split('\n')) {
      const QString word = QString::fromUtf8(line).trimmed();
      if (!word.isEmpty()) addWord(word);
    }
  }
  return true;
}

bool Speller::isKnown(const QString& word) const {
  if (!hunspell_) return true;
  return hunspell_->spell(word.toStdString()) != 0;
}

QStringList Speller::suggestions(const QString& word) const {
  QStringList out;
  if (!hunspell_) return out;
  for (const std::string& s : hunspell_->suggest(word.toStdString())) out << QString::fromStdString(s);
  return out;
}

void Speller::addWord(const QString& word) {
  // Added words live only in the in-memory dictionary, and nothing is added before a successful
  // load.
  if (hunspell_) hunspell_->add(word.toStdString());
}

void Speller::addToPersonalList(const QString& word) {
  addWord(word);
  const QString path = personalListPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // The word is appended even if it is already in the file. If the file cannot be opened, the word
  // stays known for this dictionary but not in later loads.
  if (file.open(QIODevice::Append)) file.write(word.toUtf8() + '\n');
}

QString Speller::personalListPath() { return base::rootFolder() + QStringLiteral("/spelling/personal.dic"); }

std::vector<WordSpan> Speller::words(const QString& text) {
  // Matches runs of letters, digits or underscores joined by a straight or curly apostrophe.
  // "Don't" is one match, and "'quoted'" matches only "quoted", because an apostrophe needs word
  // characters on both sides.
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+(?:['\\x{2019}][\\p{L}\\p{N}_]+)*"));
  static const QRegularExpression digit(QStringLiteral("[\\p{N}_]"));
  std::vector<WordSpan> out;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // A match is dropped as a whole if it holds any digit or underscore, so "3rd" and "x2" are
    // never checked.
    if (m.captured().contains(digit)) continue;
    // Start and length are in UTF-16 units of `text`, ready for `QString::mid`.
    out.push_back({m.capturedStart(), m.capturedLength()});
  }
  return out;
}

}  // namespace spell
