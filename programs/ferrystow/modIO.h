#pragma once
// File work of a backup: the temporary archive and putting a finished archive in its place.
#include <QString>

namespace ferrystow::modIO {

// A new temporary archive `folder`/qzb<0..999>.tmp, created exclusively (a name another run holds
// is never reused) and holding an empty archive, so the zip library adds to it. "" when no name is
// free or the folder cannot be written.
QString CreateTempArchive(const QString& folder);

// Puts `source` in the place of `destination`: moved there when both are on one file system,
// else copied to a new file beside `destination` and renamed over it once the copy is complete.
// Either way a failure leaves an existing destination as it was; `source` may be gone after.
bool ReplaceFile(const QString& source, const QString& destination, QString* why = nullptr);

}  // namespace ferrystow::modIO
