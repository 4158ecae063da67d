/*
 * Shows the program's prompts with Qt's standard dialogs, turning VB message box styles, file
 * filters and common dialog flags into Qt settings and the user's choices back into VB answers.
 * Each public method holds a PromptCursor while its dialog is open and parents the dialog on the
 * active window. A dismissed dialog comes back as nullopt, except the message box, which always
 * yields an answer. qtNameFilters turns VB's "description|patterns" pairs into Qt name filters,
 * and fileDialog maps the 1-based filter index both ways.
 */
#include "platform/forms/QtInteraction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/forms/CommonDialog.h"

namespace forms {
namespace {

// May be null, in which case the dialog has no parent.
QWidget* owner() { return QApplication::activeWindow(); }

// Room beside a window title for the title bar's icon and its buttons.
constexpr int kTitleBarExtras = 140;

// Replacing CRLF before lone CRs keeps Windows line breaks from showing as doubled.
QString lineBreaks(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); }

QMessageBox::StandardButton buttonFor(int answer) {
  switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon iconFor(int style) {
  // Only the icon bits selected by the mask choose the icon; any other value there gives no icon.
  switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A message box is as wide as its text, and the title bar cuts a longer title ("Tall…ing"): a
// spacer as wide as the title (bold, as title bars draw it) plus the bar's icon and buttons keeps
// the whole title in view.
void makeRoomForTitle(QMessageBox& box, const QString& title) {
  // When the box's layout is not a grid, nothing is added.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid || title.isEmpty()) return;
  QFont font = box.font();
  font.setBold(true);
  // A title 200 px wide in bold gives a spacer 340 px wide.
  const int width = QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
  // The spacer has zero height and spans every column of a new row, so it only widens the box.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

// Acts only when an override cursor is set: an arrow is pushed on Qt's override stack and the
// destructor pops it, giving the program's own cursor back.
PromptCursor::PromptCursor() : overridden_(QApplication::overrideCursor() != nullptr) {
  if (overridden_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

PromptCursor::~PromptCursor() {
  if (overridden_) QApplication::restoreOverrideCursor();
}

QStringList qtNameFilters(const QString& filter) {
  QStringList filters;
  const QStringList parts = filter.split(u'|');
  // Parts are taken in pairs; a trailing description with no patterns is dropped, so
  // "Text|*.txt|All" yields one filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    // VB captions often end with their own patterns ("Text (*.txt)|*.txt"): those brackets are
    // replaced by Qt's form (patterns apart by blanks, which Qt reads) rather than repeated.
    static const QRegularExpression shown(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = shown.match(description);
    if (match.hasMatch()) {
      QStringList inBrackets = match.captured(1).split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
      QStringList wanted = patterns;
      inBrackets.sort();
      wanted.sort();
      // Compared as sorted lists, so order does not matter: "Images (*.png, *.jpg)" with
      // "*.jpg;*.png" loses its bracket and becomes "Images (*.jpg *.png)". When they differ, the
      // bracket stays and Qt's form is appended.
      if (inBrackets == wanted) description.truncate(match.capturedStart());
    }
    filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return filters;
}

int QtInteraction::messageBox(const QString& prompt, int style, const QString& title) {
  const PromptCursor asking;
  QMessageBox box(iconFor(style), title, lineBreaks(prompt), QMessageBox::NoButton, owner());
  makeRoomForTitle(box, title);
  // The VB answers offered by the style's button group, each added as its Qt button.
  const std::vector<int> answers = msgBoxButtons(style);
  for (int answer : answers) box.addButton(buttonFor(answer));
  box.setDefaultButton(buttonFor(msgBoxDefaultAnswer(style)));
  // Escape gives Cancel where there is one, else the only button (VB's rule).
  if (std::find(answers.begin(), answers.end(), vbCancel) != answers.end())
    box.setEscapeButton(QMessageBox::Cancel);
  else if (answers.size() == 1)
    box.setEscapeButton(buttonFor(answers.front()));
  box.exec();
  // Maps the clicked Qt button back to its VB answer.
  for (int answer : answers)
    if (box.clickedButton() == box.button(buttonFor(answer))) return answer;
  // A box closed without a matching button gives the style's default answer.
  return msgBoxDefaultAnswer(style);
}

std::optional<QString> QtInteraction::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  const PromptCursor asking;
  bool ok = false;
  const QString text = QInputDialog::getText(owner(), title, lineBreaks(prompt), QLineEdit::Normal, defaultText, &ok);
  // ok is false on Cancel, which tells a cancelled box apart from empty text.
  if (!ok) return std::nullopt;
  return text;
}

std::optional<FileAnswer> QtInteraction::fileDialog(const FileRequest& request) {
  const PromptCursor asking;
  QFileDialog dialog(owner(), request.title);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The must-exist flag only applies to open dialogs.
  const bool mustExist = !request.save && (request.flags & cdlOFNFileMustExist);
  dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt asks before overwriting by default, so that is turned off unless the VB flag asks for it.
  if (request.save && !(request.flags & cdlOFNOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = qtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The index is clamped to 1..count: 0 picks the first filter, 9 with two filters picks the
    // second.
    const int index = std::clamp(request.filterIndex, 1, int(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.initDir.isEmpty()) dialog.setDirectory(request.initDir);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // indexOf gives -1 for a filter not in the list, so the answer's index is then 0; otherwise it
  // is 1-based.
  return FileAnswer{dialog.selectedFiles().front(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<QColor> QtInteraction::colorDialog(const QString& title, const QColor& initial) {
  const PromptCursor asking;
  const QColor color = QColorDialog::getColor(initial, owner(), title);
  // getColor returns an invalid color when the dialog is cancelled.
  if (!color.isValid()) return std::nullopt;
  return color;
}

std::optional<FontChoice> QtInteraction::fontDialog(const QString& title, const FontChoice& initial) {
  const PromptCursor asking;
  QFont font(initial.name);
  // A size of zero or below starts the dialog at 8.25 points.
  font.setPointSizeF(initial.size > 0 ? initial.size : 8.25);
  font.setBold(initial.bold);
  font.setItalic(initial.italic);
  font.setUnderline(initial.underline);
  font.setStrikeOut(initial.strikethru);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, owner(), title);
  if (!ok) return std::nullopt;
  // Starting from initial keeps any fields the dialog does not set.
  FontChoice choice = initial;
  choice.name = chosen.family();
  choice.size = chosen.pointSizeF();
  choice.bold = chosen.bold();
  choice.italic = chosen.italic();
  choice.underline = chosen.underline();
  choice.strikethru = chosen.strikeOut();
  return choice;
}

std::optional<PrinterChoice> QtInteraction::printerDialog(const QString& title, const PrinterChoice& initial) {
  const PromptCursor asking;
  QPrinter printer;
  printer.setCopyCount(initial.copies);
  printer.setPageOrientation(initial.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The range is set only when fromPage is positive, and toPage is raised to at least fromPage: 5
  // and 3 give pages 5 to 5.
  if (initial.fromPage > 0) printer.setFromTo(initial.fromPage, std::max(initial.fromPage, initial.toPage));
  QPrintDialog dialog(&printer, owner());
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrinterChoice choice;
  choice.copies = printer.copyCount();
  choice.fromPage = printer.fromPage();
  choice.toPage = printer.toPage();
  choice.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  return choice;
}

std::optional<QString> QtInteraction::browseForFolder(QWidget* ownerWidget, const QString& title) {
  const PromptCursor asking;
  const QString folder = QFileDialog::getExistingDirectory(ownerWidget ? ownerWidget : owner(), title);
  // getExistingDirectory returns an empty string when cancelled.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

}  // namespace forms
