/*
 * Shows the welcome dialog for the first start, offering to create a contacts file or open one.
 * Both buttons use the main window's common dialog: cancel is set to raise an error, any earlier
 * name is cleared, the dialog is shown, ".kvx" is added to the chosen name if it lacks one, and
 * NewRolodane or OpenRolodane is called. The form is accepted only when that call returns. A
 * com::Error from any step, a cancelled dialog included, is caught and ignored, so the user can
 * pick again.
 */
#include "programs/rolodane/forms/frmFirstRun.h"

#include "platform/com/Error.h"
#include "programs/rolodane/forms/frmMain.h"
#include "programs/rolodane/modFile.h"

namespace rolodane {

namespace {
// Checks the last three letters without regard to case: "Home.KVX" is kept as it is, "home"
// becomes "home.kvx", and "notes.txt" becomes "notes.txt.kvx".
QString withExtension(QString name) {
  if (name.right(3).toLower() != QLatin1String("kvx")) name += QStringLiteral(".kvx");
  return name;
}
}  // namespace

frmFirstRun::frmFirstRun(frmMain& main, QWidget* owner)
    : FirstRunForm(owner,
                   QStringLiteral("Welcome to Tallowby Rolodane.\r\n\r\n"
                                  "Since this is your first time using Tallowby Rolodane must\r\n"
                                  "first create an Rolodane file to use.\r\n"
                                  "If you already have an Rolodane you can open it."),
                   QStringLiteral("Create a new Rolodane"), QStringLiteral("Open an existing Rolodane")),
      main_(main) {}

void frmFirstRun::cmdNew_Click() {
  try {
    // With CancelError set, cancelling the dialog raises a com::Error, so the code below never
    // runs on a cancelled dialog.
    main_.ComDlg.CancelError = true;
    main_.ComDlg.DialogTitle = QStringLiteral("Save New Rolodane As...");
    // Cleared so a name left over from an earlier dialog is not offered as the default.
    main_.ComDlg.FileName = QString();
    main_.ComDlg.ShowSave();
    QString path = withExtension(main_.ComDlg.FileName);
    NewRolodane(main_, path);
    accept();
  } catch (const com::Error&) {
  }
}

void frmFirstRun::cmdOpen_Click() {
  try {
    main_.ComDlg.CancelError = true;
    main_.ComDlg.DialogTitle = QStringLiteral("Select Rolodane To Open...");
    main_.ComDlg.FileName = QString();
    main_.ComDlg.ShowOpen();
    QString path = withExtension(main_.ComDlg.FileName);
    OpenRolodane(main_, path);
    accept();
  } catch (const com::Error&) {
  }
}

}  // namespace rolodane
