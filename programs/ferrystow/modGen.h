#pragma once
// Start-up, the error box and the end of the program.
#include <QString>

namespace ferrystow {

class frmMain;

namespace modGen {

// The start procedure: splash, location and first-run values, the main window, the command line
// (an archive to restore), then the splash goes. Returns the main window, which modGen owns.
frmMain* Main();
// The main window of the last start, or null.
frmMain* MainWindow();
// Unloads the main window (as a test's or the process's end does).
void Unload();

// Deletes the settings, unloads the main window and runs the start procedure again.
void ResetToFactoryDefaults();

// "Error", the message (or "Invalid mode"), "Please contact customer support": a critical box.
void ShowError(const QString& message);

}  // namespace modGen
}  // namespace ferrystow
