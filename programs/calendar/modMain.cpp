/*
 * Builds the main window at start-up, opens its calendar file and keeps a guarded pointer to the
 * window for later lookup and unloading. The file comes from the command line first, else the
 * first-run form, else the last one used.
 */
#include "programs/calendar/modMain.h"

#include <QPointer>

#include "platform/forms/App.h"
#include "programs/calendar/forms/frmFirstRun.h"
#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modActions.h"
#include "programs/calendar/modFile.h"
#include "programs/calendar/modProp.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/frmSplash.h"

namespace calendarapp::modMain {

namespace {
// QPointer clears itself when the window deletes itself on close, so MainWindow and Unload then
// see null.
QPointer<frmMain> g_main;
}  // namespace

frmMain* Main() {
  QPointer<common::frmSplash> splash = common::frmSplash::showSplash();
  auto* main = new frmMain;
  main->setAttribute(Qt::WA_DeleteOnClose);
  g_main = main;
  main->Prop().Set_EXELoc(forms::App::Path());
  main->Prop().Set_EXEname(forms::App::EXEName());
  modFile::ApplyEnableFlags(*main);
  QString command = forms::App::Command();
  if (!command.isEmpty()) {
    modFile::OpenCalendar(*main, command);
  } else if (main->Prop().Get_FirstRun()) {
    frmFirstRun first(*main, splash);
    common::ShowModal(first);
  } else {
    QString last = main->Prop().Get_Cal_File();
    modFile::OpenCalendar(*main, last);
  }
  main->show();
  modFile::ApplyEnableFlags(*main);  // the window's frame is known now
  // FirstRun is cleared on every start, whichever path opened the file.
  main->Prop().Set_FirstRun(false);
  if (splash) splash->unload();
  modActions::Reminder(*main);
  return main;
}

frmMain* MainWindow() { return g_main; }

void Unload() {
  if (!g_main) return;
  g_main->Form_Unload();
  delete g_main.data();
}

}  // namespace calendarapp::modMain

