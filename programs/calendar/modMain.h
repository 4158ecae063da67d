#pragma once
// Start-up. The program's end and its modal forms go through programs/common/ProgramHooks.

namespace calendarapp {

class frmMain;

namespace modMain {

// Splash, location, enable flags, the file (command line, first run or the last one), the main
// window, then the reminder. modMain owns the window.
frmMain* Main();
frmMain* MainWindow();
void Unload();

}  // namespace modMain
}  // namespace calendarapp
