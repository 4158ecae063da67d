#pragma once
// Start-up and the end of the program.
#include <functional>

class QDialog;

namespace calendarapp {

class frmMain;

namespace modMain {

// Splash, location, enable flags, the file (command line, first run or the last one), the main
// window, then the reminder. modMain owns the window.
frmMain* Main();
frmMain* MainWindow();
void Unload();
// Ends the process at once (File and tray Exit).
void EndProgram();
std::function<void()> SetEndHandler(std::function<void()> handler);
// Shows a modal form (the first-run and hidden options forms); tests answer it in place.
int ShowModal(QDialog& form);
std::function<int(QDialog&)> SetModalHandler(std::function<int(QDialog&)> handler);

}  // namespace modMain
}  // namespace calendarapp
