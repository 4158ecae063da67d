#pragma once
// A picture on paper: at its own size when it fits the page, else scaled down to fit, keeping its
// shape; a metafile is drawn from its records, sharp at any size.
#include <QString>

namespace com {
class Picture;
}

namespace glimmerby {

// Prints `copies` copies as one job named `documentName`; false with the reason in `why`.
bool PrintPicture(const com::Picture& picture, const QString& documentName, int copies, QString* why);

}  // namespace glimmerby
