#pragma once
// The one folder that holds everything a user's machine would: the registry hives,
// the Windows folder stand-in and its system and temp folders.
#include <QString>

namespace base {

// $TALLOWBY_ROOT, else $XDG_DATA_HOME/tallowby (~/.local/share/tallowby). Read anew on
// every call so tests can point it elsewhere.
QString rootFolder();

// Sub-folders of the root, created on first use; no trailing '/'.
QString registryFolder();   // root/registry
QString windowsFolder();    // root/windows
QString systemFolder();     // root/windows/system
QString tempFolder();       // root/windows/temp

}  // namespace base
