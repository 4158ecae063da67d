/*
 * Creates a contacts file by copying the template beside the program, or opens an existing one,
 * then points the data control at it and stores it as kvx_File. Both ask through the common dialog
 * when the path is empty. On any error the debug box is shown and the data control is pointed back
 * at the file kept in the settings. That setting is written only after a successful refresh.
 */
#include "programs/rolodane/modFile.h"

#include "platform/com/Error.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/common/FileCopy.h"
#include "programs/rolodane/forms/frmMain.h"
#include "programs/rolodane/modEntry.h"
#include "programs/rolodane/modGeneral.h"
#include "programs/rolodane/modProp.h"

namespace rolodane {

namespace {
// After a failed new or open the data control names the last good file again.
void fallBack(frmMain& form) { form.Data1->setDatabaseName(form.Prop().Get_kvx_File()); }
}  // namespace

void NewRolodane(frmMain& form, QString& path) {
  try {
    if (path.isEmpty()) {
      form.ComDlg.CancelError = true;
      form.ComDlg.DialogTitle = QStringLiteral("Save New Rolodane As...");
      form.ComDlg.FileName = QString();
      form.ComDlg.ShowSave();
      QString name = form.ComDlg.FileName;
      // A name that does not end in kvx in any letter case gets ".kvx": "work" becomes "work.kvx",
      // while "CAPS.KVX" is kept as typed.
      if (name.right(3).toLower() != QLatin1String("kvx")) name += QStringLiteral(".kvx");
      path = name;
    }
    // The open file may be the one replaced: it is closed first.
    form.Data1->Close();
    common::CopyFileOver(forms::App::Path() + QStringLiteral("/kvtmplt.kvt"), path);
    form.Data1->setDatabaseName(path);
    form.Data1->Refresh();
    form.Prop().Set_kvx_File(path);
    modEntry::ShowEntry(form);
  } catch (const com::Error& e) {
    modGeneral::ShowError(form, e);
    // Error 32755 gets only the debug box here, without the message.
    if (e.number != 32755) forms::MsgBox(QStringLiteral("Error creating new Rolodane"), forms::vbCritical, forms::App::Title());
    fallBack(form);
    // If the fallback left the data control closed but naming the earlier file, that file is
    // reopened and shown; a failure there is ignored.
    if (!form.Data1->IsOpen() && !form.Data1->DatabaseName().isEmpty()) {
      try {
        form.Data1->Refresh();
        modEntry::ShowEntry(form);
      } catch (const com::Error&) {
      }
    }
  }
}

void OpenRolodane(frmMain& form, QString& path) {
  try {
    if (!path.isEmpty()) {
      form.ComDlg.FileName = path;
    } else {
      form.ComDlg.CancelError = true;
      form.ComDlg.DialogTitle = QStringLiteral("Select Rolodane To Open...");
      form.ComDlg.FileName = QString();
      form.ComDlg.ShowOpen();
    }
    form.Data1->setDatabaseName(form.ComDlg.FileName);
    form.Data1->Refresh();
    // Written only after Refresh succeeded, so a file that fails to open never becomes the
    // remembered one.
    form.Prop().Set_kvx_File(form.ComDlg.FileName);
    form.DBGrid->Refresh();
    modEntry::ShowEntry(form);
  } catch (const com::Error& e) {
    modGeneral::ShowError(form, e);
    if (e.number != 32755) forms::MsgBox(QStringLiteral("Error Opening Rolodane"), forms::vbOKOnly, forms::App::Title());
    fallBack(form);
  }
}

}  // namespace rolodane
