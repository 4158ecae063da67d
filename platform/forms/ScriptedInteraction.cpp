/*
 * Answers the program's prompts from a queue of prepared answers instead of showing dialogs, and
 * records every prompt asked. Answers come from the answer methods or from a file with one answer
 * per line. next logs the prompt, takes the front answer and sets lastSource_ to "script" or
 * "default". Each prompt method reads the answer's typed field first, then its text, and falls
 * back to the dialog's default, marking the source "default", when the answer does not fit.
 * Constructed with Install, it replaces the current interaction and turns scripted mode on; the
 * destructor restores both.
 */
#include "platform/forms/ScriptedInteraction.h"

#include <QFile>
#include <algorithm>
#include <QStringList>

#include "platform/shell/Automation.h"

namespace forms {
namespace {

// A number is returned as it stands; a word gives its position in the list, so "ok" is 1 and "yes"
// is 6. Empty text matches position 0 and so gives nullopt.
std::optional<int> messageBoxAnswer(const QString& text) {
  static const QStringList words{QString(), QStringLiteral("ok"), QStringLiteral("cancel"), QStringLiteral("abort"),
                                 QStringLiteral("retry"), QStringLiteral("ignore"), QStringLiteral("yes"),
                                 QStringLiteral("no")};
  const QString t = text.trimmed().toLower();
  bool ok = false;
  const int number = t.toInt(&ok);
  if (ok) return number;
  const qsizetype word = words.indexOf(t);
  if (word > 0) return int(word);
  return std::nullopt;
}

std::optional<FontChoice> parseFont(const QString& text, FontChoice font) {
  // Text such as "Arial;12;bold;italic": a name, a size, then flags.
  const QStringList parts = text.split(u';');
  if (parts.size() < 2) return std::nullopt;
  bool ok = false;
  const double size = parts[1].trimmed().toDouble(&ok);
  if (!ok || size <= 0) return std::nullopt;
  font.name = parts[0].trimmed();
  font.size = size;
  // Unknown words are ignored, and flags are only ever set, so a style already true in the
  // starting font stays true.
  for (qsizetype i = 2; i < parts.size(); ++i) {
    const QString word = parts[i].trimmed().toLower();
    if (word == QStringLiteral("bold")) font.bold = true;
    else if (word == QStringLiteral("italic")) font.italic = true;
    else if (word == QStringLiteral("underline")) font.underline = true;
    else if (word == QStringLiteral("strikethru")) font.strikethru = true;
  }
  return font;
}

}  // namespace

ScriptedInteraction::ScriptedInteraction(Installation installation) {
  // DontInstall builds a script that changes nothing global; fromFile uses this.
  if (installation != Install) return;
  previous_ = installInteraction(this);
  installed_ = true;
  wasScripted_ = shell::setScripted(true);
}

ScriptedInteraction::~ScriptedInteraction() {
  if (!installed_) return;
  installInteraction(previous_);
  shell::setScripted(wasScripted_);
}

std::unique_ptr<ScriptedInteraction> ScriptedInteraction::fromFile(const QString& path) {
  auto script = std::make_unique<ScriptedInteraction>(DontInstall);
  QFile file(path);
  // An unreadable file gives an empty script, so every prompt gets its default.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return script;
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  // Other blank lines stay, each an answer with empty text.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line break
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    // A line reading "cancel" in any case becomes a cancel answer.
    if (line.trimmed().compare(QStringLiteral("cancel"), Qt::CaseInsensitive) == 0) {
      Answer a;
      a.cancel = true;
      a.text = QStringLiteral("cancel");
      script->queue_.push_back(a);
    } else {
      script->answerText(line);
    }
  }
  return script;
}

// Stored as text and parsed back by messageBoxAnswer.
void ScriptedInteraction::answer(int messageBoxAnswer) { answerText(QString::number(messageBoxAnswer)); }

void ScriptedInteraction::answerText(const QString& text) { queue_.push_back(Answer{text}); }

void ScriptedInteraction::answerFile(const QString& path, int filterIndex) {
  Answer a{path};
  a.filterIndex = filterIndex;
  queue_.push_back(a);
}

void ScriptedInteraction::answerColor(const QColor& color) {
  // Both the typed field and a text form are kept; the prompt methods prefer the typed field.
  Answer a{color.name()};
  a.color = color;
  queue_.push_back(a);
}

void ScriptedInteraction::answerFont(const FontChoice& font) {
  Answer a{font.name};
  a.font = font;
  queue_.push_back(a);
}

void ScriptedInteraction::answerPrinter(const PrinterChoice& choice) {
  Answer a{QStringLiteral("ok")};
  a.printer = choice;
  queue_.push_back(a);
}

void ScriptedInteraction::answerSpelling(const SpellingAnswer& answer) {
  Answer a{QStringLiteral("spelling")};
  a.spelling = answer;
  queue_.push_back(a);
}

void ScriptedInteraction::cancel() {
  Answer a{QStringLiteral("cancel")};
  a.cancel = true;
  queue_.push_back(a);
}

// GCC 12 at -O2 and above warns that the QStrings inside the optional members of a copied Answer
// "may be used uninitialized" (its known false positive on nested std::optional); they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::optional<ScriptedInteraction::Answer> ScriptedInteraction::next(PromptKind kind, const QString& title,
                                                                     const QString& text, int style) {
  // Every prompt is recorded, answered or not.
  asked_.push_back(Prompt{kind, title, text, style});
  if (queue_.empty()) {
    lastSource_ = QStringLiteral("default");
    return std::nullopt;
  }
  lastSource_ = QStringLiteral("script");
  Answer a = queue_.front();
  queue_.pop_front();
  return a;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int ScriptedInteraction::messageBox(const QString& prompt, int style, const QString& title) {
  const std::optional<Answer> a = next(PromptKind::MsgBox, title, prompt, style);
  const std::vector<int> offered = msgBoxButtons(style);
  std::optional<int> chosen;
  // A cancel answer counts as vbCancel.
  if (a) chosen = a->cancel ? std::optional<int>(vbCancel) : messageBoxAnswer(a->text);
  // An answer is used only if the style offers that button: "yes" on an OK-only box falls back to
  // the default.
  if (chosen && std::find(offered.begin(), offered.end(), *chosen) != offered.end()) return *chosen;
  lastSource_ = QStringLiteral("default");
  return msgBoxDefaultAnswer(style);
}

// With no queued answer the box counts as cancelled; the default text is not used.
std::optional<QString> ScriptedInteraction::inputBox(const QString& prompt, const QString& title, const QString&) {
  const std::optional<Answer> a = next(PromptKind::InputBox, title, prompt, 0);
  if (!a || a->cancel) return std::nullopt;
  return a->text;
}

std::optional<FileAnswer> ScriptedInteraction::fileDialog(const FileRequest& request) {
  const std::optional<Answer> a =
      next(request.save ? PromptKind::Save : PromptKind::Open, request.title, request.filter, request.flags);
  if (!a || a->cancel) return std::nullopt;
  // The answer's filter index is used when positive, otherwise the one requested.
  return FileAnswer{a->text, a->filterIndex > 0 ? a->filterIndex : request.filterIndex};
}

std::optional<QColor> ScriptedInteraction::colorDialog(const QString& title, const QColor& initial) {
  const std::optional<Answer> a = next(PromptKind::Color, title, initial.name(), 0);
  if (!a || a->cancel) return std::nullopt;
  if (a->color) return a->color;
  // Text such as "#ff0000" is parsed when no typed color was given.
  const QColor parsed = QColor::fromString(a->text.trimmed());
  if (parsed.isValid()) return parsed;
  lastSource_ = QStringLiteral("default");
  return std::nullopt;
}

std::optional<FontChoice> ScriptedInteraction::fontDialog(const QString& title, const FontChoice& initial) {
  const std::optional<Answer> a = next(PromptKind::Font, title, initial.name, 0);
  if (!a || a->cancel) return std::nullopt;
  if (a->font) return a->font;
  // Flags in the text are added onto the initial font.
  std::optional<FontChoice> parsed = parseFont(a->text, initial);
  if (!parsed) lastSource_ = QStringLiteral("default");
  return parsed;
}

std::optional<PrinterChoice> ScriptedInteraction::printerDialog(const QString& title, const PrinterChoice& initial) {
  const std::optional<Answer> a = next(PromptKind::Printer, title, {}, 0);
  if (!a || a->cancel) return std::nullopt;
  if (a->printer) return a->printer;
  PrinterChoice choice = initial;
  bool ok = false;
  // The text is read as a copy count; a non-number or a count of zero or below keeps the initial
  // copies.
  const int copies = a->text.trimmed().toInt(&ok);
  if (ok && copies > 0) choice.copies = copies;
  return choice;
}

std::optional<QString> ScriptedInteraction::browseForFolder(QWidget*, const QString& title) {
  const std::optional<Answer> a = next(PromptKind::Folder, title, {}, 0);
  if (!a || a->cancel) return std::nullopt;
  return a->text;
}

std::optional<SpellingAnswer> ScriptedInteraction::spellingDialog(const QString& title,
                                                                  const SpellingRequest& request) {
  const std::optional<Answer> a = next(PromptKind::Spelling, title, request.word, 0);
  if (!a || a->cancel) return std::nullopt;
  if (a->spelling) return a->spelling;
  const QString text = a->text.trimmed();
  // Words are matched in any case, while the replacement is taken from the unlowered text.
  const QString word = text.toLower();
  SpellingAnswer answer;
  if (word == QStringLiteral("ignore")) {
    answer.action = SpellingAnswer::Ignore;
  } else if (word == QStringLiteral("add")) {
    answer.action = SpellingAnswer::Add;
  } else if (word == QStringLiteral("cancel")) {
    return std::nullopt;
  } else if (word == QStringLiteral("change")) {
    // With no suggestion to take, "change" becomes Ignore, marked as a default.
    if (request.suggestions.isEmpty()) {
      lastSource_ = QStringLiteral("default");
      answer.action = SpellingAnswer::Ignore;
    } else {
      answer.action = SpellingAnswer::Change;
      answer.replacement = request.suggestions.first();
    }
  } else if (word.startsWith(QStringLiteral("change:"))) {
    answer.action = SpellingAnswer::Change;
    // The replacement keeps its case: "Change:Colour" gives "Colour".
    answer.replacement = text.mid(7);
  } else {
    // Not an answer this dialog offers: leave the word as it is.
    lastSource_ = QStringLiteral("default");
    answer.action = SpellingAnswer::Ignore;
  }
  return answer;
}

}  // namespace forms
