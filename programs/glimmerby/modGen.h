#pragma once
// Start-up, the error box and the end of the program.
#include <QString>
#include <functional>

namespace com {
class Error;
}

namespace glimmerby {

class frmMain;

namespace modGen {

// The start procedure: splash, location and first-run values, the main window, the command line
// (a picture to open, or "/p" and a picture to print before ending), then the splash goes.
frmMain* Main();
// The main window of the last start, or null.
frmMain* MainWindow();
// Unloads the main window at once, asking nothing (a test's end).
void Unload();

// The picture a "/p" command line names, or "" when the command line is no print request.
QString PrintRequest(const QString& command);

// An error box titled with the program's title; the number and source only in debug mode.
void ShowError(const QString& description, int number = 0, const QString& source = {});

}  // namespace modGen
}  // namespace glimmerby
