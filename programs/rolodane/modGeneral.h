#pragma once
// Start-up, the search, the error box and the end of the program.
#include <functional>

class QDialog;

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

void EndProgram();
std::function<void()> SetEndHandler(std::function<void()> handler);
// Shows a modal form (first run, search); tests answer it in place.
int ShowModal(QDialog& form);
std::function<int(QDialog&)> SetModalHandler(std::function<int(QDialog&)> handler);

}  // namespace modGeneral
}  // namespace rolodane
