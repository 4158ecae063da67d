#pragma once
// The program's 22 image keys, drawn at 16 or 32 pixels, and which one an entry gets.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace forms {
class ImageList;
}

namespace wharfling {

const QStringList& ImageKeys();
// Fills `images` with every key, drawn at its image size.
void LoadImages(forms::ImageList& images);
// The key for an entry: by the last three characters of its name (a shorter name as a whole, in
// lower case), else "dir" for a folder (attributes exactly 16) and "unknown" for anything else.
QString IconKeyFor(const QString& name, int16_t attrib);

}  // namespace wharfling
