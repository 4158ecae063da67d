#pragma once
// Start-up, the program-wide state of an install run, the error box and the end of the program.
#include <QString>
#include <functional>

namespace com {
class Error;
}

namespace shelvright {

class cRegistry;
class frmMain;
class modProp;

namespace modGen {

// What an install run shares between its steps (one instance per program).
struct RunState {
  QString FileName;         // the bare name of the list entry being processed
  bool Overwrite = true;    // follows the "Overwrite Existing" box
  int16_t ErrorCount = 0;   // error boxes shown since the run started
  double Step = 0;          // twips one list entry adds to the progress bar
};
RunState& State();

// The settings key's registry cursor and the accessors over it.
cRegistry& Registry();
modProp& Prop();

// The start procedure: splash, location values, the main window with its settings applied, then
// the splash goes. Returns the main window, which modGen owns.
frmMain* Main();
// The main window of the last start, or null.
frmMain* MainWindow();
// Unloads the main window (a test's end).
void Unload();

// The critical box for a failed step ("Copying", "Registering", "Processing") naming the file;
// counts it for the run's final message.
void ReportError(const com::Error& err, const QString& where);

// Ends the program at once (Exit).
void EndProgram();
// Replaces what EndProgram does (tests); returns the previous handler.
std::function<void()> SetEndHandler(std::function<void()> handler);

}  // namespace modGen
}  // namespace shelvright
