#pragma once
// The install run: each listed library (all, or the selected ones) copied from the source folder
// to the destination folder and registered there by the suite's regsvr32, while the bar fills.
#include <QString>

namespace shelvright {

class frmMain;

namespace modIO {

// Full width of the progress bar, in twips.
constexpr double kBarWidth = 5750;

// Install is (true, true), Copy (false, true), Reg (true, false).
void RunLibraries(frmMain& form, bool doRegister, bool doCopy);
// False, after telling why, when the list is empty or nothing is selected in "Selected Libraries".
bool CheckLibraries(frmMain& form);
// Copies "Source_fol" & name to "Dest_fol" & name; a failure gets the error box for "Copying".
void CopyLibrary(const QString& name);
// Starts regsvr32 silently on the bare name in "Dest_fol" and does not wait for it; a failure to
// start it gets the error box for "Registering".
void RegisterLibrary(frmMain& form, const QString& name);
// With init, empties the bar and works out the step for `count` entries; else fills the bar up to
// list position `index`.
void ShowProgress(frmMain& form, int index, bool init, int count = 0);

// The registration program started: the regsvr32 in the program's own folder (or in the folder a
// test names with SetToolFolder).
QString RegSvr32Path();
void SetToolFolder(const QString& folder);

}  // namespace modIO
}  // namespace shelvright
