#pragma once
// The folder behind a shell folder's display name.
#include <QString>

namespace wharfling {

// "desktop", "my documents", "network neighbourhood"/"my network places" and "my computer" (any
// case) give that shell folder's path ("" for a virtual one); any other name gives `fallback`.
QString SpecialFolderPath(const QString& name, const QString& fallback);

}  // namespace wharfling
