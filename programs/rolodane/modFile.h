#pragma once
// Contacts files: new from the template, open.
#include <QString>

namespace rolodane {

class frmMain;

// An empty path asks with the save dialog.
void NewRolodane(frmMain& form, QString& path);
// An empty path asks with the open dialog; any other is taken as it is.
void OpenRolodane(frmMain& form, QString& path);

}  // namespace rolodane
