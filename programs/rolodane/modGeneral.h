#pragma once
// Start-up, the search and the error box. The program's end and its modal forms go through
// programs/common/ProgramHooks.
namespace com {
class Error;
}

namespace rolodane {

class frmMain;

namespace modGeneral {

// Splash, location, the file (command line, first run or the last one), the main window.
frmMain* Main();
frmMain* MainWindow();
void Unload();

void SearchEntries(frmMain& form);
// The record count less one; 0 for an empty file.
int EntryCountLessOne(frmMain& form);
// "Error" and the description, the number and the source; only with Debug_Mode on.
void ShowError(frmMain& form, const com::Error& error);

}  // namespace modGeneral
}  // namespace rolodane
