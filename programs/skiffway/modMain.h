#pragma once
// Start-up and the browser windows' bookkeeping: the start procedure, opening a window, asking for
// an address, and ending the program when the last window closes.
#include <QString>
#include <cstdint>
#include <functional>

namespace skiffway {

class frmBrowser;
class frmMain;

namespace modMain {

// The start procedure: splash, location values, the main window in its saved state, the enable
// flags, the command line (one address) or a home-page window, then the splash goes.
frmMain* Main();
// The main window of this start, or null.
frmMain* MainWindow();

// Browser windows opened and not yet unloaded.
int16_t WindowCount();
void LowerWindowCount();

// Opens a browser window on `address` ("" is the home page) and shows it and the main window.
frmBrowser* NewWindow(const QString& address);
// Asks for an address and opens it.
void OpenLocation();
// Ends the program when the last browser window has gone and the program is not to stay in the tray.
void CheckLastWindow();

// Starts the program's own executable again, minimised.
void RestartProgram();

// Replaces what restarting does (tests); returns the previous handler. The end goes through
// programs/common/ProgramHooks.
std::function<void(const QString& path, int windowStyle)> SetRestartHandler(
    std::function<void(const QString& path, int windowStyle)> handler);

// Closes and deletes the main window of this start and forgets the window count (tests).
void Unload();

}  // namespace modMain
}  // namespace skiffway
