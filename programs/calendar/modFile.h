#pragma once
// Calendar files: new from the template, open, the enable flags, and the debug error box.
#include <QString>

namespace com {
class Error;
}

namespace calendarapp {

class frmMain;

namespace modFile {

void NewCalendar(frmMain& form);
void OpenCalendar(frmMain& form, QString& path);
void SetControlsEnabled(frmMain& form, bool& value);
void ApplyEnableFlags(frmMain& form);
// Description, number, source on their own lines; only with Debug_mode on.
void ShowError(frmMain& form, const com::Error& error);

// The window's height in twips for the advanced mode and the plain one.
constexpr int kAdvancedHeight = 7100;
constexpr int kPlainHeight = 3350;

}  // namespace modFile
}  // namespace calendarapp
