/*
 * Creating, opening, saving and printing documents in the main window's workspace, each wrapped in
 * the busy message. The file dialogs all share the main window's common dialog and start in the
 * stored open/save location, which every open and save updates to the chosen file's folder. A
 * cancelled dialog arrives as a com error with the cancel number and ends the command silently.
 * Other com errors unload the busy message and show a message box.
 */
#include "programs/quillmere/modIO.h"

#include <QFileInfo>
#include <QMdiSubWindow>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Printing.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/VbError.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/forms/frmWait.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modProp.h"

namespace quillmere::modIO {

namespace {

frmMain& Main() { return *modGeneral::MainWindow(); }

void Busy(const QString& text) { frmWait::SetMessage(text, &Main()); }

bool cancelled(const com::Error& e) { return e.number == forms::vberr::kCancelSelected; }

// Only the last three characters count, in any case: LETTER.RTF is rich text, notes.txt plain.
bool isRichTextName(const QString& path) { return path.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0; }

void Failed(const QString& what, const QString& path, const com::Error& e) {
  // The busy message is unloaded before the message box appears.
  frmWait::Unload();
  forms::MsgBox(what + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + e.description, forms::vbExclamation,
                forms::App::Title());
}

// Drops a window that never became a document, asking nothing.
void Discard(frmDoc* doc) {
  // Set before the frame is deleted, as OpenDocument does for an untouched window it closes.
  doc->IO_uloadbp = true;
  delete doc->Frame();
}

}  // namespace

frmDoc* NewDocument() {
  frmMain& main = Main();
  Busy(QStringLiteral("Creating New Document..."));
  int16_t& counter = modGeneral::DocumentCounter();
  // Past the largest number the numbering starts again at 1.
  counter = counter == INT16_MAX ? 1 : int16_t(counter + 1);
  const QString caption = QStringLiteral("Document") + QString::number(counter);
  frmDoc* doc = main.AddDocument();
  modGeneral::SetCaption(*doc, caption);
  main.ShowDocument(doc);
  doc->Tag = QStringLiteral("True");
  frmWait::Unload();
  return doc;
}

frmDoc* OpenDocument(QString& path) {
  frmMain& main = Main();
  Busy(QStringLiteral("Loading file..."));
  try {
    // An empty path opens the dialog, and the chosen name is written back to the caller's string.
    if (path.isEmpty()) path = ShowOpenDialog();
  } catch (const com::Error& e) {
    frmWait::Unload();
    if (!cancelled(e)) forms::MsgBox(e.description, forms::vbExclamation, forms::App::Title());
    return nullptr;
  }
  path = path.trimmed();
  // A command-line path wrapped in quotes loses its first and last characters.
  if (path.startsWith(QLatin1Char('"'))) path = path.mid(1, path.size() - 2);
  main.Prop().Set_OSloc(modGeneral::GetParentFolder(path));

  // An untouched new document gives way to the file, once the file is in.
  frmDoc* untouched = main.ActiveDoc();
  // Only an active window still marked as a new file is replaced.
  if (untouched && !untouched->IO_newfile) untouched = nullptr;

  frmDoc* doc = main.AddDocument();
  doc->IO_newfile = false;
  try {
    doc->RTB->LoadFile(path, isRichTextName(path) ? richtext::RichTextBox::rtfRTF : richtext::RichTextBox::rtfText);
  } catch (const com::Error& e) {
    // A load failure drops the new window, and the untouched document stays.
    Discard(doc);
    Failed(QStringLiteral("The file could not be opened:"), path, e);
    return nullptr;
  }
  doc->IO_newfile = false;
  doc->RTB->setSelStart(0);
  // The untouched window is closed only after the file loaded, so a failed open never loses it.
  if (untouched) {
    untouched->IO_uloadbp = true;
    if (QMdiSubWindow* frame = untouched->Frame()) frame->close();
  }
  modGeneral::SetCaption(*doc, path);
  doc->FilePath = path;
  main.ShowDocument(doc);
  doc->Tag = QStringLiteral("True");
  frmWait::Unload();
  return doc;
}

frmDoc* SaveDocument(QString& path, frmDoc* doc) {
  frmMain& main = Main();
  if (!doc) doc = main.ActiveDoc();
  if (!doc) return nullptr;
  for (;;) {
    Busy(QStringLiteral("Saving file..."));
    // A path passed in skips both the dialog and the replace question below.
    const bool chosen = path.isEmpty();
    try {
      if (chosen) path = ShowSaveDialog();
    } catch (const com::Error& e) {
      frmWait::Unload();
      if (!cancelled(e)) forms::MsgBox(e.description, forms::vbExclamation, forms::App::Title());
      return nullptr;
    }
    main.Prop().Set_OSloc(modGeneral::GetParentFolder(path));
    // letter.rtf typed with the rich text type came back as letter.rtf.rtf.
    const QString tail = path.right(8);
    // Example: letter.rtf.rtf has the tail .rtf.rtf, whose halves match, so four characters are
    // chopped to leave letter.rtf.
    if (tail.left(4) == tail.right(4)) path.chop(4);
    // The dialog saw the name before its extension was added: ask about the name that is written.
    if (chosen && QFileInfo::exists(path)) {
      const int replace = forms::MsgBox(path + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                                        forms::vbYesNo | forms::vbExclamation, forms::App::Title());
      if (replace != forms::vbYes) {
        path.clear();
        // Clearing the path sends the loop back to the save dialog.
        continue;
      }
    }
    try {
      if (isRichTextName(path)) {
        doc->RTB->SaveFile(path, richtext::RichTextBox::rtfRTF);
        break;
      }
      // A non-rtf name always gets this question, even one passed in by the caller; No clears it
      // and reopens the dialog, and Cancel ends the save.
      const int answer = forms::MsgBox(
          QStringLiteral("Saving as a plain text file will result in the loss of all rich text formatting.\r\nOnly the "
                         "text will be saved.\r\nDo you wish to continue"),
          forms::vbYesNoCancel | forms::vbExclamation, forms::App::Title());
      if (answer == forms::vbYes) {
        doc->RTB->SaveFile(path, richtext::RichTextBox::rtfText);
        break;
      }
      if (answer == forms::vbNo) {
        path.clear();
        continue;
      }
      frmWait::Unload();
      return nullptr;
    } catch (const com::Error& e) {
      Failed(QStringLiteral("The file could not be saved:"), path, e);
      return nullptr;
    }
  }
  // Reached only through a break, after a successful SaveFile.
  modGeneral::SetCaption(*doc, path);
  doc->FilePath = path;
  doc->Tag = QStringLiteral("True");
  frmWait::Unload();
  return doc;
}

// dc is in-out: zero asks for a printer through the dialog, and the chosen handle is written back
// for the caller.
bool PrintDocument(int32_t& dc) {
  frmMain& main = Main();
  frmDoc* doc = main.ActiveDoc();
  if (!doc) return false;
  Busy(QStringLiteral("Printing..."));
  forms::DoEvents();
  try {
    if (dc == 0) dc = ShowPrintDialog();
    forms::Printer& printer = forms::printer();
    printer.Print();
    doc->RTB->SelPrint(dc);
    printer.EndDoc();
  } catch (const com::Error& e) {
    // The print job is killed before the busy message goes and any message shows.
    forms::printer().KillDoc();
    frmWait::Unload();
    if (!cancelled(e))
      forms::MsgBox(QStringLiteral("The document could not be printed.\r\n") + e.description, forms::vbExclamation,
                    forms::App::Title());
    return false;
  }
  frmWait::Unload();
  return true;
}

QString ShowOpenDialog() {
  frmMain& main = Main();
  forms::CommonDialog& dlg = main.ComDlg;
  dlg.InitDir = main.Prop().Get_OSloc();
  dlg.Flags = 0x109406;
  dlg.Filter = QStringLiteral(
      "All Files (*.*)|*.*|All Quillmere Files (*.rtf, *.txt)|*.rtf; *.txt|Rich Text Files (*.rtf)|*.rtf|Plain Text "
      "Files (*.txt)|*.txt|");
  // Filter 2, the rtf-and-txt entry, is preselected.
  dlg.FilterIndex = 2;
  dlg.ShowOpen();
  return dlg.FileName;
}

QString ShowSaveDialog() {
  frmMain& main = Main();
  forms::CommonDialog& dlg = main.ComDlg;
  dlg.InitDir = main.Prop().Get_OSloc();
  // The overwrite question comes once the extension is on the name (SaveDocument).
  dlg.Flags = 0x109416 & ~forms::cdlOFNOverwritePrompt;
  dlg.Filter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Plain Text Files (*.txt)|*.txt|");
  dlg.ShowSave();
  // The extension follows the chosen filter, not the typed name: letter typed under filter 1
  // becomes letter.rtf, and under filter 2 letter.txt.
  return dlg.FileName + (dlg.FilterIndex == 1 ? QStringLiteral(".rtf") : QStringLiteral(".txt"));
}

int32_t ShowPrintDialog() {
  forms::CommonDialog& dlg = Main().ComDlg;
  dlg.Flags = 0x8010C;
  dlg.ShowPrinter();
  // The device context the printer dialog returns is what PrintDocument prints to.
  return dlg.hDC;
}

}  // namespace quillmere::modIO
