/*
 * Holds the process-wide interaction seam and the VB prompt functions built on it. interaction()
 * returns the installed object, or else a fallback made once on first use. Every prompt function
 * asks the seam and then calls transcribePrompt. That call asks the seam again for
 * lastAnswerSource, so the source recorded is the one for the answer just given.
 */
#include "platform/forms/Interaction.h"

#include <QApplication>
#include <QMutex>
#include <memory>

#include "platform/forms/App.h"
#include "platform/forms/QtInteraction.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/shell/Automation.h"

namespace forms {
namespace {

QMutex seamLock;
Interaction* installed = nullptr;

// Runs under seamLock through interaction(), so the fallback is chosen and built once. The first
// match wins: a script file, then Qt dialogs when a QApplication exists, then scripted defaults
// that never wait.
Interaction& defaultInteraction() {
  static std::unique_ptr<Interaction> fallback;
  if (fallback) return *fallback;
  const QString script = qEnvironmentVariable("TALLOWBY_SCRIPT");
  if (!script.isEmpty())
    fallback = ScriptedInteraction::fromFile(script);
  else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    fallback = std::make_unique<QtInteraction>();
  else
    fallback = std::make_unique<ScriptedInteraction>(ScriptedInteraction::DontInstall);  // no GUI: defaults
  return *fallback;
}

QString sourceOf(const Interaction& seam) { return seam.lastAnswerSource(); }

}  // namespace

std::vector<int> msgBoxButtons(int style) {
  // The low three bits pick the button set. For example vbYesNo|vbQuestion is 36, and 36 & 7 is 4,
  // giving {vbYes, vbNo}. The values 0, 6 and 7 fall to the default {vbOK}.
  switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

int msgBoxDefaultAnswer(int style) {
  const std::vector<int> buttons = msgBoxButtons(style);
  // Bits 8 and 9 give the default button's position. vbYesNoCancel|vbDefaultButton3 is 515, and
  // (515 & 0x300) >> 8 is 2, so Enter gives vbCancel. A position past the last button falls back
  // to the first, so vbOKOnly|vbDefaultButton2 gives vbOK.
  const size_t which = static_cast<size_t>((style & 0x300) >> 8);
  return which < buttons.size() ? buttons[which] : buttons.front();
}

QString promptKindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::MsgBox: return QStringLiteral("msgbox");
    case PromptKind::InputBox: return QStringLiteral("inputbox");
    case PromptKind::Open: return QStringLiteral("open");
    case PromptKind::Save: return QStringLiteral("save");
    case PromptKind::Color: return QStringLiteral("color");
    case PromptKind::Font: return QStringLiteral("font");
    case PromptKind::Printer: return QStringLiteral("printer");
    case PromptKind::Folder: return QStringLiteral("folder");
    case PromptKind::Spelling: return QStringLiteral("spelling");
  }
  return {};
}

Interaction& interaction() {
  // The lock covers only choosing the object; the caller uses the returned reference after it is
  // released.
  QMutexLocker lock(&seamLock);
  return installed ? *installed : defaultInteraction();
}

Interaction* installInteraction(Interaction* replacement) {
  QMutexLocker lock(&seamLock);
  Interaction* previous = installed;
  installed = replacement;
  return previous;
}

void transcribePrompt(PromptKind kind, const QString& title, const QString& text, const QString& answer,
                      const QString& detail) {
  // Field order is title, text, answer, source, detail.
  shell::writeTranscript(promptKindName(kind), {title, text, answer, sourceOf(interaction()), detail});
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
  const QString shownTitle = title.isEmpty() ? App::Title() : title;
  const int answer = interaction().messageBox(prompt, buttons, shownTitle);
  // The answer is transcribed as its number, with the style number as the detail.
  transcribePrompt(PromptKind::MsgBox, shownTitle, prompt, QString::number(answer), QString::number(buttons));
  return answer;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  const QString shownTitle = title.isEmpty() ? App::Title() : title;
  const std::optional<QString> answer = interaction().inputBox(prompt, shownTitle, defaultText);
  // A cancel is transcribed as "cancel" but returned as "", so callers cannot tell it from an
  // empty entry.
  transcribePrompt(PromptKind::InputBox, shownTitle, prompt, answer ? *answer : QStringLiteral("cancel"), defaultText);
  return answer.value_or(QString());
}

std::optional<SpellingAnswer> AskSpelling(const QString& title, const SpellingRequest& request) {
  const std::optional<SpellingAnswer> answer = interaction().spellingDialog(title, request);
  QString text = QStringLiteral("cancel");
  if (answer) {
    switch (answer->action) {
      // Each action becomes one transcript word; a change carries its replacement, as in
      // "change:their".
      case SpellingAnswer::Change: text = QStringLiteral("change:") + answer->replacement; break;
      case SpellingAnswer::Ignore: text = QStringLiteral("ignore"); break;
      case SpellingAnswer::Add: text = QStringLiteral("add"); break;
    }
  }
  transcribePrompt(PromptKind::Spelling, title, request.word, text, request.suggestions.join(u','));
  return answer;
}

QString BrowseForFolder(QWidget* owner, const QString& title) {
  const std::optional<QString> answer = interaction().browseForFolder(owner, title);
  transcribePrompt(PromptKind::Folder, title, {}, answer ? *answer : QStringLiteral("cancel"));
  return answer.value_or(QString());
}

}  // namespace forms
