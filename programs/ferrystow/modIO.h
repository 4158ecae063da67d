#pragma once
// File work of a backup: the temporary archive and putting a finished archive in its place.
#include <QString>

namespace ferrystow::modIO {

// A new temporary archive `folder`/qzb<0..999>.tmp, created exclusively (a name another run holds
// is never reused) and holding an empty archive, so the zip library adds to it. "" when no name is
// free or the folder cannot be written.
QString CreateTempArchive(const QString& folder);

// Copies `source` to a new file beside `destination` and renames it over `destination` once the
// copy is complete, so a failed copy leaves an existing destination as it was.
bool ReplaceFile(const QString& source, const QString& destination, QString* why = nullptr);

}  // namespace ferrystow::modIO
