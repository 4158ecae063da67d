#pragma once
// The enable flags: the address box and toolbar buttons of every browser window, and the File menu.
namespace skiffway {

class frmBrowser;
class frmMain;
class modProp;

// Every open browser window, then the main window's File menu.
void ApplyEnableFlags(frmMain& main);
// One browser window (also when it loads).
void ApplyBrowserFlags(frmBrowser& window, const modProp& prop);

}  // namespace skiffway
