#pragma once
// The interaction seam: every place where the suite waits for a person goes through one
// process-wide object. The default shows Qt dialogs; with $TALLOWBY_SCRIPT set the answers come
// from that file (see ScriptedInteraction.h); tests install a ScriptedInteraction of their own.
// Every prompt is also written to the transcript (see platform/shell/Automation.h).
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace forms {

// MsgBox styles and answers.
enum : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The answers a message box of `style` offers, in button order, and the one Enter gives.
std::vector<int> msgBoxButtons(int style);
int msgBoxDefaultAnswer(int style);

enum class PromptKind { MsgBox, InputBox, Open, Save, Color, Font, Printer, Folder, Spelling };
QString promptKindName(PromptKind kind);  // "msgbox", "inputbox", "open", ...

struct FileRequest {
  bool save = false;
  QString title;
  QString filter;  // "text|pattern|text|pattern", patterns joined by ";"
  int filterIndex = 1;
  QString initDir;
  QString fileName;
  QString defaultExt;
  int flags = 0;
};

struct FileAnswer {
  QString fileName;
  int filterIndex = 1;
};

struct FontChoice {
  QString name;
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
  QColor color = Qt::black;
};

// One unknown word the spell checker asks about.
struct SpellingRequest {
  QString word;
  QStringList suggestions;
};
// What the person chose; a cancelled check is no answer at all.
struct SpellingAnswer {
  enum Action { Change, Ignore, Add } action = Ignore;
  QString replacement;  // Change only
};

struct PrinterChoice {
  int copies = 1;
  int fromPage = 0;
  int toPage = 0;
  int orientation = 1;  // 1 portrait, 2 landscape
};

class Interaction {
 public:
  virtual ~Interaction() = default;
  virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
  // nullopt: cancelled.
  virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  virtual std::optional<FileAnswer> fileDialog(const FileRequest& request) = 0;
  virtual std::optional<QColor> colorDialog(const QString& title, const QColor& initial) = 0;
  virtual std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial) = 0;
  virtual std::optional<PrinterChoice> printerDialog(const QString& title, const PrinterChoice& initial) = 0;
  virtual std::optional<QString> browseForFolder(QWidget* owner, const QString& title) = 0;
  // nullopt: the check was cancelled. The default shows the spelling dialog (SpellingDialog.cpp).
  virtual std::optional<SpellingAnswer> spellingDialog(const QString& title, const SpellingRequest& request);
  // Where the last answer came from, for the transcript: "user", "script" or "default".
  virtual QString lastAnswerSource() const { return QStringLiteral("user"); }
};

// The process's interaction: the installed one, else the script ($TALLOWBY_SCRIPT), else Qt
// dialogs (or, without a GUI application, the defaults: never blocks).
Interaction& interaction();
// Installs `replacement` (not owned; nullptr goes back to the default) and returns the previous.
Interaction* installInteraction(Interaction* replacement);

// VB's MsgBox: an empty title is App.Title.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
// VB's InputBox: "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
// The folder the person chose, or "" when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title);

// The spelling prompt of a spell check, transcribed like the others.
std::optional<SpellingAnswer> AskSpelling(const QString& title, const SpellingRequest& request);

// Writes one prompt line to the transcript (used by every entry above and by CommonDialog).
void transcribePrompt(PromptKind kind, const QString& title, const QString& text, const QString& answer,
                      const QString& detail = {});

}  // namespace forms
