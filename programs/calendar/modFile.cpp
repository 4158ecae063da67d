/*
 * Switches the data control between calendar files and applies the settings' enable flags to the
 * window. NewCalendar copies the template to the chosen name, while OpenCalendar uses a given or
 * picked path. Both then point Data1 at the file, store it as Cal_File, show the last day and
 * today, and reapply the flags. On a com::Error either one reports it and falls back to the file
 * the settings still name, so Cal_File changes only after a successful refresh. Error 32755 stands
 * for a cancel and gets no message box beyond the debug one.
 */
#include "programs/calendar/modFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "platform/calendar/MonthCalendar.h"
#include "platform/com/Error.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modActions.h"
#include "programs/calendar/modProp.h"
#include "programs/common/DebugError.h"
#include "programs/common/FileCopy.h"

namespace calendarapp::modFile {

namespace {
const QString kFilter = QStringLiteral("Calendar Files (*.cal) |*.cal|");

// Back to the file the settings name after a failed new or open.
void fallBack(frmMain& form) {
  // Data1 is re-pointed even when Cal_File is empty, but only a non-empty name is refreshed, and a
  // failing refresh is ignored.
  form.Data1->setDatabaseName(form.Prop().Get_Cal_File());
  try {
    if (!form.Data1->DatabaseName().isEmpty()) form.Data1->Refresh();
  } catch (const com::Error&) {
  }
}

}  // namespace

void ShowError(frmMain& form, const com::Error& error) { common::ShowDebugError(form.Prop().Get_Debug_mode(), error); }

void NewCalendar(frmMain& form) {
  try {
    // CancelError makes Cancel raise an error instead of returning; the catch below treats number
    // 32755 as that cancel.
    form.ComDlg.CancelError = true;
    form.ComDlg.DialogTitle = QStringLiteral("Save New Calendar As...");
    form.ComDlg.Filter = kFilter;
    form.ComDlg.DefaultExt = QString();
    form.ComDlg.FileName = QString();
    // The overwrite question comes below, once ".cal" is on the name.
    const int flags = form.ComDlg.Flags;
    form.ComDlg.Flags = flags & ~forms::cdlOFNOverwritePrompt;
    try {
      form.ComDlg.ShowSave();
    } catch (...) {
      // Restored before rethrowing, so a cancelled dialog does not leave the overwrite prompt
      // switched off for later dialogs.
      form.ComDlg.Flags = flags;
      throw;
    }
    form.ComDlg.Flags = flags;
    QString path = form.ComDlg.FileName;
    // Compares the last three characters case-insensitively: "work" becomes "work.cal", while
    // "MyCAL" is kept as it is.
    if (path.right(3).toLower() != QLatin1String("cal")) path += QStringLiteral(".cal");
    if (QFileInfo::exists(path) &&
        forms::MsgBox(QFileInfo(path).fileName() + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                      forms::vbYesNo | forms::vbExclamation, QStringLiteral("Save New Calendar As...")) != forms::vbYes) {
      // Answering No reuses the cancel number, so only the debug box, when Debug_mode is on,
      // reports it.
      throw com::Error(32755, QStringLiteral("CommonDialog"), QStringLiteral("Cancel was selected."));
    }
    // The open file is closed first: it may be the one being replaced.
    form.Data1->Close();
    // The template is copied over the target, so a replaced file loses its old days.
    common::CopyFileOver(forms::App::Path() + QStringLiteral("/ctmplt.clt"), path);
    form.Data1->setDatabaseName(path);
    form.Data1->Refresh();
    form.Prop().Set_Cal_File(path);
    modActions::ShowLastDay(form);
    // As after an open: today's record is current, so notes typed at once have a day to go to.
    modActions::ShowToday(form);
    ApplyEnableFlags(form);
  } catch (const com::Error& e) {
    ShowError(form, e);
    if (e.number != 32755) {
      forms::MsgBox(QStringLiteral("Error creating new Calendar"), forms::vbCritical, forms::App::Title());
    }
    fallBack(form);
  }
}

void OpenCalendar(frmMain& form, QString& path) {
  try {
    // An empty path asks the person to pick a file; a path from the command line or the settings
    // skips the dialog.
    if (path.isEmpty()) {
      form.ComDlg.CancelError = true;
      form.ComDlg.DialogTitle = QStringLiteral("Select Calendar To Open...");
      form.ComDlg.Filter = kFilter;
      form.ComDlg.FileName = QString();
      form.ComDlg.ShowOpen();
      path = form.ComDlg.FileName;
    }
    form.Data1->setDatabaseName(path);
    form.Data1->Refresh();
    form.Prop().Set_Cal_File(path);
    modActions::ShowLastDay(form);
    modActions::ShowToday(form);
    ApplyEnableFlags(form);
  } catch (const com::Error& e) {
    ShowError(form, e);
    if (e.number != 32755) forms::MsgBox(QStringLiteral("Error Opening Calendar"), forms::vbOKOnly, forms::App::Title());
    fallBack(form);
  }
}

void SetControlsEnabled(frmMain& form, bool& value) {
  // Enables or disables all seven data controls together, regardless of their individual flags.
  for (QWidget* w : {static_cast<QWidget*>(form.Cal1), static_cast<QWidget*>(form.txtDate),
                     static_cast<QWidget*>(form.txtDetails), static_cast<QWidget*>(form.cmdToday),
                     static_cast<QWidget*>(form.cmdDelete), static_cast<QWidget*>(form.cmdPrint),
                     static_cast<QWidget*>(form.DBGrid)})
    w->setEnabled(value);
}

void ApplyEnableFlags(frmMain& form) {
  const modProp& p = form.Prop();
  // Each flag defaults to True, so a missing setting leaves its control usable.
  const bool newEn = p.Get_Flag(QStringLiteral("New_en"));
  const bool openEn = p.Get_Flag(QStringLiteral("Open_en"));
  form.mnuNew->setEnabled(newEn);
  form.mnuTrayNew->setEnabled(newEn);
  form.mnuOpen->setEnabled(openEn);
  form.mnuTrayOpen->setEnabled(openEn);
  form.cmdToday->setEnabled(p.Get_Flag(QStringLiteral("Today_en")));
  form.cmdPrint->setEnabled(p.Get_Flag(QStringLiteral("Print_en")));
  form.cmdDelete->setEnabled(p.Get_Flag(QStringLiteral("Del_en")));
  form.Cal1->setEnabled(p.Get_Flag(QStringLiteral("Cal_en")));
  form.txtDate->setEnabled(p.Get_Flag(QStringLiteral("Date_en")));
  form.txtDetails->setEnabled(p.Get_Flag(QStringLiteral("Details_en")));
  form.DBGrid->setEnabled(p.Get_Flag(QStringLiteral("DBgrid_en")));
  const bool advanced = p.Get_Adv_mode();
  form.DBGrid->setVisible(advanced);
  // The twip heights are turned into vertical pixels before the frame is taken off.
  const int outer = forms::twipsToPixels(advanced ? kAdvancedHeight : kPlainHeight, Qt::Vertical);
  // The height is the window's outer frame; the rest of the frame is the title bar and border.
  const int frame = form.isVisible() ? form.frameGeometry().height() - form.height() : 0;
  // A minimized or maximized window keeps its size; the height is fixed only in the normal state,
  // and never below what the layout needs.
  if (!(form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
    form.setFixedHeight(std::max(outer - frame, form.minimumSizeHint().height()));
  }
}

}  // namespace calendarapp::modFile
