#pragma once
// The temporary folder and new temporary files, kept inside the root folder.
#include <QString>

namespace shell {

// root/windows/temp/ — with the trailing "/".
QString GetTempPath();

// With `unique` 0: creates a new empty file `folder`/<first 3 chars of prefix><hex>.tmp,
// exclusively, never handing out a name twice in one process, and returns its path. With a
// non-zero `unique` only the name is formed from it (nothing is created). "" when the folder does
// not exist or no name is free.
QString GetTempFileName(const QString& folder, const QString& prefix, unsigned unique = 0);

}  // namespace shell
