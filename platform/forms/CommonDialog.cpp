/*
 * Runs VB's common dialogs through the interaction seam and copies the answers back into the
 * public properties. Each Show method builds a request from the current properties, asks
 * interaction() for an answer, and writes one transcript line, including on cancel. Only then does
 * it either store the answer or call cancelled(). A cancel therefore leaves every property
 * untouched, and throws only when CancelError is set.
 */
#include "platform/forms/CommonDialog.h"

#include <QFileInfo>

#include "platform/forms/Interaction.h"
#include "platform/forms/Printing.h"
#include "platform/forms/VbError.h"

namespace forms {

// Called after the cancel has been transcribed, so the transcript records the prompt even when
// this throws.
void CommonDialog::cancelled() {
  if (CancelError) throw VbError(vberr::kCancelSelected, shell::errorSource(), QStringLiteral("Cancel was selected."));
}

// Open and Save share this path; `save` only switches the request flag and the transcript kind.
void CommonDialog::showFile(bool save) {
  FileRequest request;
  request.save = save;
  request.title = DialogTitle;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.initDir = InitDir;
  request.fileName = FileName;
  request.defaultExt = DefaultExt;
  request.flags = Flags;
  const std::optional<FileAnswer> answer = interaction().fileDialog(request);
  const PromptKind kind = save ? PromptKind::Save : PromptKind::Open;
  // A dialog that returns an empty file name counts as a cancel, just like no answer.
  if (!answer || answer->fileName.isEmpty()) {
    transcribePrompt(kind, DialogTitle, {}, QStringLiteral("cancel"), Filter);
    cancelled();
    return;
  }
  QString chosen = answer->fileName;
  // Adds DefaultExt only when the chosen name has no suffix and does not end in a dot, with any
  // leading dot of DefaultExt dropped. With DefaultExt ".txt", "notes" becomes "notes.txt", while
  // "notes." and "notes.csv" stay as they are.
  if (!DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty() && !chosen.endsWith(u'.'))
    chosen += u'.' + (DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt);
  transcribePrompt(kind, DialogTitle, {}, chosen, Filter);
  FileName = chosen;
  // FileTitle is worked out from the name after the extension is added, so "C:/a/notes" gives
  // "notes.txt".
  FileTitle = QFileInfo(chosen).fileName();
  FilterIndex = answer->filterIndex;
}

void CommonDialog::ShowOpen() { showFile(false); }
void CommonDialog::ShowSave() { showFile(true); }

void CommonDialog::ShowColor() {
  const std::optional<QColor> answer = interaction().colorDialog(DialogTitle, Color);
  transcribePrompt(PromptKind::Color, DialogTitle, {}, answer ? answer->name() : QStringLiteral("cancel"), Color.name());
  // Returning cancelled() runs the void call and then leaves, so Color is set only on an answer.
  if (!answer) return cancelled();
  Color = *answer;
}

void CommonDialog::ShowFont() {
  const FontChoice initial{FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru, Color};
  const std::optional<FontChoice> answer = interaction().fontDialog(DialogTitle, initial);
  // The transcript answer is "name;size", for example "Arial;10"; the other font choices are not
  // recorded.
  transcribePrompt(PromptKind::Font, DialogTitle, {},
                   answer ? QStringLiteral("%1;%2").arg(answer->name).arg(answer->size) : QStringLiteral("cancel"),
                   FontName);
  if (!answer) return cancelled();
  FontName = answer->name;
  FontSize = answer->size;
  FontBold = answer->bold;
  FontItalic = answer->italic;
  FontUnderline = answer->underline;
  FontStrikethru = answer->strikethru;
  Color = answer->color;
}

void CommonDialog::ShowPrinter() {
  const PrinterChoice initial{Copies, FromPage, ToPage, Orientation};
  const std::optional<PrinterChoice> answer = interaction().printerDialog(DialogTitle, initial);
  transcribePrompt(PromptKind::Printer, DialogTitle, {},
                   answer ? QStringLiteral("copies=%1").arg(answer->copies) : QStringLiteral("cancel"));
  if (!answer) return cancelled();
  Copies = answer->copies;
  FromPage = answer->fromPage;
  ToPage = answer->toPage;
  Orientation = answer->orientation;
  // With PrinterDefault the copies and orientation also go to the shared Printer object; page
  // range stays on the dialog.
  if (PrinterDefault) {
    printer().Copies = Copies;
    printer().Orientation = Orientation;
  }
  // The Printer keeps one number for all its dialogs; choices of their own need one each.
  hDC = PrinterDefault ? printer().hDC() : registerDeviceContext({nullptr, Copies, Orientation});
}

}  // namespace forms
