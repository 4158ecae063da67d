/*
 * Starts the program, keeps the single main window, and provides the entry search, the count check
 * used before a delete and the debug error box. Main shows the splash, creates a window that
 * deletes itself on close and records the program location. It then opens the command-line file if
 * there is one, shows the first-run form on a first start, or otherwise opens the last file from
 * the settings.
 */
#include "programs/rolodane/modGeneral.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "platform/com/Error.h"
#include "platform/data/DataControl.h"
#include "platform/data/ValueText.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/common/DebugError.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/frmSplash.h"
#include "programs/rolodane/forms/frmFirstRun.h"
#include "programs/rolodane/forms/frmMain.h"
#include "programs/rolodane/forms/frmSearch.h"
#include "programs/rolodane/modEntry.h"
#include "programs/rolodane/modFile.h"
#include "programs/rolodane/modProp.h"

namespace rolodane::modGeneral {

namespace {
// The QPointer becomes null once the window is deleted, so MainWindow and Unload treat a closed
// window as gone.
QPointer<frmMain> g_main;
}  // namespace

frmMain* Main() {
  QPointer<common::frmSplash> splash = common::frmSplash::showSplash();
  auto* main = new frmMain;
  main->setAttribute(Qt::WA_DeleteOnClose);
  g_main = main;
  main->Prop().Set_EXELoc(forms::App::Path());
  main->Prop().Set_EXEname(forms::App::EXEName());
  QString command = forms::App::Command();
  if (!command.isEmpty()) {
    OpenRolodane(*main, command);
  } else if (main->Prop().Get_First_Run()) {
    frmFirstRun first(*main, splash);
    common::ShowModal(first);
  } else {
    QString last = main->Prop().Get_kvx_File();
    OpenRolodane(*main, last);
  }
  main->show();
  // First_Run is cleared only after the window is shown, whichever way the file was chosen.
  main->Prop().Set_First_Run(false);
  if (splash) splash->unload();
  return main;
}

frmMain* MainWindow() { return g_main; }

void Unload() {
  if (!g_main) return;
  g_main->Form_Unload();
  // Form_Unload runs before the delete; afterwards g_main reads as null.
  delete g_main.data();
}

int EntryCountLessOne(frmMain& form) {
  const int count = form.Data1->Recordset().RecordCount();
  return count == 0 ? 0 : count - 1;
}

void SearchEntries(frmMain& form) {
  frmSearch search(&form);
  common::ShowModal(search);
  if (search.Cancel) return;
  const int field = search.cmbSearchType->currentIndex();
  const QString wanted = search.txtSearch->text().toLower();
  data::Recordset& records = form.Data1->Recordset();
  // Each record's text as its box would show it, compared without moving through the window; the
  // match becomes current (and shown) once.
  const int count = records.RecordCount();
  for (int position = 0; position < count; ++position) {
    // A case-insensitive substring test: searching "st" matches "1 Main St". The first match in
    // record order wins.
    if (data::valueText(records.valueAt(position, field)).toLower().contains(wanted)) {
      records.setAbsolutePosition(position);
      modEntry::ShowEntry(form);
      return;
    }
  }
  // An empty file lands here too: it has no entry to find.
  forms::MsgBox(QStringLiteral("Entry not found"), forms::vbInformation, forms::App::Title());
  // After a miss the data is refreshed and the first record made current; errors from this are
  // ignored.
  try {
    form.Data1->Refresh();
    form.Data1->Recordset().MoveFirst();
  } catch (const com::Error&) {
  }
}

void ShowError(frmMain& form, const com::Error& error) { common::ShowDebugError(form.Prop().Get_Debug_Mode(), error); }

}  // namespace rolodane::modGeneral
