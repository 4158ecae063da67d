#pragma once
// The scripting runtime's CopyFile with overwrite, done safely: the copy goes into a temporary file
// beside the target and is renamed over it, so a failed copy leaves the old file whole and a file
// copied onto itself is not emptied. Raises com::Error 53 "File not found" or 70 "Permission
// denied" as the file system object does.
#include <QString>

namespace common {

void CopyFileOver(const QString& from, const QString& to);

}  // namespace common
