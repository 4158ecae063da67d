#pragma once
// Answers prompts from a queue instead of a person and records what was asked; never blocks.
//
// In a test:
//   ScriptedInteraction script;          // installed until it goes out of scope
//   script.answer(vbYes); script.answerText("x"); script.cancel();
//   ... code under test ...
//   script.asked()                       // kind, title, text, style of every prompt
//
// For a whole process, $TALLOWBY_SCRIPT names a file with one answer per line, used in order:
//   a number (or ok/cancel/abort/retry/ignore/yes/no) for a message box;
//   text for an input box, a file dialog (the path) or the folder browser (the folder);
//   #rrggbb for the colour dialog; "name;size[;bold][;italic][;underline][;strikethru]" for the
//   font dialog; "ok" or a number of copies for the printer dialog; "cancel" cancels a dialog;
//   for the spelling dialog "ignore", "add", "change" (the first suggestion) or "change:WORD".
// Each process reads the file from its start.
//
// With no answer left, a message box answers its default button and a dialog is cancelled. An
// answer that a message box does not offer also gives its default button.
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Interaction.h"

namespace forms {

class ScriptedInteraction : public Interaction {
 public:
  struct Prompt {
    PromptKind kind;
    QString title;
    QString text;
    int style = 0;  // message boxes; the dialog flags for file dialogs
  };
  enum Installation { Install, DontInstall };

  explicit ScriptedInteraction(Installation installation = Install);
  ~ScriptedInteraction() override;
  ScriptedInteraction(const ScriptedInteraction&) = delete;
  ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

  // The whole-process script: one answer per line of `path` (missing file: no answers).
  static std::unique_ptr<ScriptedInteraction> fromFile(const QString& path);

  void answer(int messageBoxAnswer);
  void answerText(const QString& text);
  void answerFile(const QString& path, int filterIndex = 0);  // 0 keeps the dialog's filter
  void answerFolder(const QString& path) { answerText(path); }
  void answerColor(const QColor& color);
  void answerFont(const FontChoice& font);
  void answerPrinter(const PrinterChoice& choice);
  void answerSpelling(const SpellingAnswer& answer);
  void cancel();

  const std::vector<Prompt>& asked() const { return asked_; }
  size_t unanswered() const { return queue_.size(); }

  int messageBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  std::optional<FileAnswer> fileDialog(const FileRequest& request) override;
  std::optional<QColor> colorDialog(const QString& title, const QColor& initial) override;
  std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial) override;
  std::optional<PrinterChoice> printerDialog(const QString& title, const PrinterChoice& initial) override;
  std::optional<QString> browseForFolder(QWidget* owner, const QString& title) override;
  std::optional<SpellingAnswer> spellingDialog(const QString& title, const SpellingRequest& request) override;
  QString lastAnswerSource() const override { return lastSource_; }

 private:
  struct Answer {
    explicit Answer(QString t = {}) : text(std::move(t)) {}
    QString text;
    bool cancel = false;
    int filterIndex = 0;
    std::optional<QColor> color;
    std::optional<FontChoice> font;
    std::optional<PrinterChoice> printer;
    std::optional<SpellingAnswer> spelling;
  };
  // The next answer, or nullopt when the queue is empty (recorded as a default).
  std::optional<Answer> next(PromptKind kind, const QString& title, const QString& text, int style);

  std::deque<Answer> queue_;
  std::vector<Prompt> asked_;
  QString lastSource_ = QStringLiteral("script");
  Interaction* previous_ = nullptr;
  bool installed_ = false;
  bool wasScripted_ = false;
};

}  // namespace forms
