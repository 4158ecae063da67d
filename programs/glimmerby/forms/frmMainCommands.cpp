// The file and edit commands: open, save, print, copy, paste, exit, about.
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMdiSubWindow>

#include "controls/about/AboutClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "platform/forms/App.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/VbError.h"
#include "programs/glimmerby/forms/frmMain.h"
#include "programs/glimmerby/forms/frmPic.h"
#include "programs/glimmerby/modGen.h"
#include "programs/glimmerby/modPrint.h"
#include "programs/glimmerby/modProp.h"

namespace glimmerby {

namespace {
// Each filter entry is a label and a pattern list separated by "|", so this gives two entries: the
// listed picture kinds, and all files.
const QString kOpenFilter = QStringLiteral(
    "Pictures (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.ico;*.cur)|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.wmf;*.ico;*.cur|"
    "All Files (*.*)|*.*");

// The save dialog's filter and extension for what a picture is written as.
struct SaveKind {
  QString filter;
  QString ext;
};

// A picture with no stored data is offered as a bitmap. Otherwise the filter follows the format
// the picture was read as, and any format not listed here falls back to bitmap or dib.
SaveKind saveKind(const com::Picture& picture) {
  if (picture.data().isEmpty()) return {QStringLiteral("Bitmap (*.bmp)|*.bmp"), QStringLiteral("bmp")};
  switch (picture.format()) {
    case com::Picture::Format::Gif: return {QStringLiteral("GIF (*.gif)|*.gif"), QStringLiteral("gif")};
    case com::Picture::Format::Jpeg: return {QStringLiteral("JPEG (*.jpg)|*.jpg;*.jpeg"), QStringLiteral("jpg")};
    case com::Picture::Format::Metafile: return {QStringLiteral("Metafile (*.wmf)|*.wmf"), QStringLiteral("wmf")};
    case com::Picture::Format::Icon: return {QStringLiteral("Icon (*.ico)|*.ico"), QStringLiteral("ico")};
    case com::Picture::Format::Cursor: return {QStringLiteral("Cursor (*.cur)|*.cur"), QStringLiteral("cur")};
    default: return {QStringLiteral("Bitmap (*.bmp;*.dib)|*.bmp;*.dib"), QStringLiteral("bmp")};
  }
}

// The picture in `path` when it is of a kind the viewer shows, else null.
std::shared_ptr<com::Picture> loadViewable(const QString& path) {
  // The busy cursor lasts only as long as this scope, so it is restored before the caller shows
  // any message.
  forms::BusyCursor busy;
  std::shared_ptr<com::Picture> picture = com::Picture::load(path);
  // A failed load and the Other and Unknown formats all give null, so a file that decodes but is
  // no listed kind is refused. The PNG case in the tests checks this.
  if (!picture || picture->format() == com::Picture::Format::Other ||
      picture->format() == com::Picture::Format::Unknown)
    return nullptr;
  return picture;
}

// With CancelError set, a dialog throws when the person cancels. This number tells that case apart
// from a real failure, so a cancel is silent and any other error is shown.
bool cancelled(const com::Error& e) { return e.number == forms::vberr::kCancelSelected; }
}  // namespace

QString frmMain::DialogFolder() const { return prop_->Get_LastFolder(); }

void frmMain::mnuOpen_Click() {
  // busy_ is set while a print runs, and the commands that check it do nothing until it is
  // cleared.
  if (busy_) return;
  forms::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("Open Picture");
  dialog.Filter = kOpenFilter;
  dialog.InitDir = DialogFolder();
  dialog.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
  dialog.CancelError = true;
  try {
    dialog.ShowOpen();
  } catch (const com::Error& e) {
    if (!cancelled(e)) modGen::ShowError(e.description, e.number, e.source);
    return;
  }
  // The folder of the chosen file is stored so that the next open or save dialog starts there.
  prop_->Set_LastFolder(QFileInfo(dialog.FileName).absolutePath());
  OpenFile(dialog.FileName);
}

frmPic* frmMain::OpenFile(const QString& path) {
  const std::shared_ptr<com::Picture> picture = loadViewable(path);
  if (!picture) {
    // A missing file and an unreadable one get different messages, and both messages name the
    // path.
    const bool missing = !QFileInfo::exists(path);
    modGen::ShowError(missing ? QStringLiteral("The file \"%1\" does not exist.").arg(path)
                              : QStringLiteral("\"%1\" cannot be opened: it is no bmp, dib, gif, jpg, wmf, ico or cur "
                                               "picture, or it is damaged.")
                                    .arg(path));
    return nullptr;
  }
  // The window is created and counted only after the load succeeded, so a refused file leaves the
  // open count unchanged.
  frmPic* pic = NewPicWindow();
  pic->SetPic(path, picture);
  ShowPicWindow(pic);
  return pic;
}

bool frmMain::SavePicture(frmPic& pic, AfterSave after) {
  const auto picture = pic.Picture();
  // A window with no picture has nothing to save: the result is false and no message is shown.
  if (!picture) return false;
  const SaveKind kind = saveKind(*picture);
  forms::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("Save Picture As");
  dialog.Filter = kind.filter;
  dialog.DefaultExt = kind.ext;
  dialog.InitDir = DialogFolder();
  // Only the file name is suggested, because the folder comes from InitDir. A pasted picture,
  // which has no path, gets a blank name.
  dialog.FileName = pic.Pic().isEmpty() ? QString() : QFileInfo(pic.Pic()).fileName();
  dialog.Flags = forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly | forms::cdlOFNPathMustExist;
  dialog.CancelError = true;
  try {
    dialog.ShowSave();
  } catch (const com::Error& e) {
    if (!cancelled(e)) modGen::ShowError(e.description, e.number, e.source);
    return false;
  }
  const QString path = dialog.FileName;
  bool saved;
  {
    forms::BusyCursor busy;
    saved = picture->save(path);
  }
  if (!saved) {
    modGen::ShowError(QStringLiteral("The picture could not be saved as \"%1\".").arg(path));
    return false;
  }
  // The folder is stored only after a successful write.
  prop_->Set_LastFolder(QFileInfo(path).absolutePath());
  // The saved file replaces this window; the window itself is unloaded once, here or by its caller.
  pic.SetPicPath(path);
  // While the main window closes, the saved file is not reopened. Otherwise it opens in a new
  // window, and with CloseAfter the old window is closed, so the open count ends where it began.
  if (!closing_) OpenFile(path);
  if (after == CloseAfter) pic.Frame()->close();
  return true;
}

void frmMain::mnuSave_Click() {
  // Saving needs an active window and no print in progress.
  if (frmPic* pic = ActivePic(); pic && !busy_) SavePicture(*pic, CloseAfter);
}

void frmMain::mnuPrint_Click() {
  frmPic* pic = ActivePic();
  if (!pic || !pic->Picture() || busy_) return;
  forms::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("Print Picture");
  dialog.CancelError = true;
  try {
    dialog.ShowPrinter();
  } catch (const com::Error& e) {
    if (!cancelled(e)) modGen::ShowError(e.description, e.number, e.source);
    return;
  }
  // busy_ is set before the print and cleared after it, and UpdateMenus is rerun each time so the
  // menus follow the flag. The tests check that Print is enabled again afterwards.
  busy_ = true;
  UpdateMenus();
  QString why;
  bool printed;
  {
    forms::BusyCursor busy;
    // The print job is named after the file name without its folder, or "Unsaved Picture" for a
    // picture with no path.
    const QString name = pic->Pic().isEmpty() ? QStringLiteral("Unsaved Picture") : QFileInfo(pic->Pic()).fileName();
    // The dialog's copy count is passed on, and PrintPicture raises any value below 1 to 1.
    printed = PrintPicture(*pic->Picture(), name, dialog.Copies, &why);
  }
  busy_ = false;
  UpdateMenus();
  if (!printed) modGen::ShowError(why);
}

// Used for the "/p" command line: one copy, no printer dialog and no window, loaded through the
// same kind check as the open command.
bool frmMain::PrintFile(const QString& path) {
  const std::shared_ptr<com::Picture> picture = loadViewable(path);
  if (!picture) {
    modGen::ShowError(QStringLiteral("\"%1\" cannot be printed: it is no bmp, dib, gif, jpg, wmf, ico or cur "
                                     "picture, or it is damaged.")
                          .arg(path));
    return false;
  }
  QString why;
  bool printed;
  {
    forms::BusyCursor busy;
    printed = PrintPicture(*picture, QFileInfo(path).fileName(), 1, &why);
  }
  if (!printed) modGen::ShowError(why);
  return printed;
}

void frmMain::mnuCopy_Click() {
  frmPic* pic = ActivePic();
  if (!pic || !pic->Picture()) return;
  try {
    // The clipboard is cleared first so it holds only this picture. A failure in either step is
    // reported.
    forms::Clipboard::Clear();
    forms::Clipboard::SetData(pic->Picture());
  } catch (const com::Error& e) {
    modGen::ShowError(e.description, e.number, e.source);
  }
}

void frmMain::mnuPaste_Click() {
  if (busy_) return;
  // GetData gives null when the clipboard holds no picture, for example only text.
  const auto picture = forms::Clipboard::GetData();
  if (!picture) {
    modGen::ShowError(QStringLiteral("The clipboard holds no picture to paste."));
    return;
  }
  // The pasted picture gets a new counted window with no path, so closing it asks about saving.
  frmPic* pic = NewPicWindow();
  pic->SetPasted(picture);
  ShowPicWindow(pic);
}

void frmMain::mnuExit_Click() {
  // Closing asks about each pasted picture; answering Cancel keeps the program running.
  close();
}

void frmMain::mnuAbout_Click() {
  // When About1 is null the command does nothing. A failing call is reported in the error box.
  if (!About1) return;
  try {
    About1->call(about::kShowAbout);
  } catch (const com::Error& e) {
    modGen::ShowError(e.description, e.number, e.source);
  }
}

}  // namespace glimmerby
