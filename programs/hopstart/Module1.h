#pragma once
// The launcher's module: opening files and folders through the shell.
#include <QString>

namespace hopstart {

// Opens `file` with the shell's "open" verb. An empty `directory` becomes App.Path, and the caller
// sees that change. The shell's result is not looked at.
void ShellOpen(QString& file, QString& parameters, QString& directory);

}  // namespace hopstart
