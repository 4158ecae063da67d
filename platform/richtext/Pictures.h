#pragma once
// Pictures in a box's document: the image shown, plus the bytes the picture was read from, so that
// saving writes a JPEG or a metafile back as it came instead of re-encoding it.
#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace richtext {

struct StoredPicture {
  QString kind;  // "png", "jpeg" or "wmf"
  QByteArray data;
  int picw = 0;  // a metafile's extents and mapping mode, as read
  int pich = 0;
  int mapMode = 8;
};

// Inserts `image` at the cursor, shown at `size` (layout pixels; empty: the image's own size).
void insertPicture(QTextCursor& cursor, const QImage& image, QSizeF size = {},
                   const std::optional<StoredPicture>& original = std::nullopt);

std::optional<StoredPicture> storedPicture(const QTextDocument& doc, const QString& name);
QImage pictureImage(const QTextDocument& doc, const QString& name);

// What a metafile picture shows: drawn by the metafile reader, or, when it cannot be drawn, a
// framed placeholder so the reader sees that a picture stands there. The placeholder carries
// nothing worth a large image: it is drawn at most kMaxPlaceholderPixels a side and meant to be
// shown at metafileShownSize(size).
QImage metafileImage(const QByteArray& wmf, QSize size);
// The size a metafile picture asked for at `size` is shown at, in layout pixels.
QSize metafileShownSize(QSize size);

// Image size limits that keep a hostile document from allocating gigabytes.
constexpr int kMaxPicturePixels = 8000;
constexpr int kMaxPlaceholderPixels = 1024;

}  // namespace richtext
