#pragma once
// One file copied the way the scripting file-system object's CopyFile reports it, with its errors:
// 53 "File not found", 58 "File already exists", 70 "Permission denied", 76 "Path not found".
//
// The copy is written to a temporary file beside the target and renamed over it, so a program that
// has the old library loaded keeps a whole file, and copying a file onto itself leaves it intact.
#include <QString>
#include <cstdint>

namespace shelvright {

namespace fso {
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kFileAlreadyExists = 58;
constexpr int32_t kPermissionDenied = 70;
constexpr int32_t kPathNotFound = 76;
}  // namespace fso

// Raises com::Error with one of the numbers above; the copy keeps the source's permissions and
// modification time.
void CopyFile(const QString& source, const QString& destination, bool overwrite);

}  // namespace shelvright
