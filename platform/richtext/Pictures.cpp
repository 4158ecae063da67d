/*
 * Puts pictures into a QTextDocument as named image resources and can keep the bytes a picture was
 * read from under a second, derived name. insertPicture adds both resources and an image format
 * that points at the name. storedPicture and pictureImage look them up again by that same name.
 * metafileImage draws metafile bytes at a clamped size, or draws a dashed placeholder when nothing
 * can be drawn.
 */
#include "platform/richtext/Pictures.h"

#include <QAtomicInt>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariantMap>

#include "platform/metafile/Metafile.h"

namespace richtext {
namespace {

// This counter is shared by every document and thread, so each picture name is new. The first
// picture is named rtfpict:1.
QAtomicInt nextPicture{0};

// A document keeps one resource per name whatever its type: the bytes as read live under a name
// of their own.
QUrl originalName(const QString& name) { return QUrl(name + QStringLiteral("#original")); }

}  // namespace

void insertPicture(QTextCursor& cursor, const QImage& image, QSizeF size, const std::optional<StoredPicture>& original) {
  QTextDocument* doc = cursor.document();
  const QString name = QStringLiteral("rtfpict:%1").arg(nextPicture.fetchAndAddRelaxed(1) + 1);
  doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
  if (original) {
    QVariantMap stored{{"kind", original->kind}, {"data", original->data}, {"picw", original->picw},
                       {"pich", original->pich}, {"mapMode", original->mapMode}};
    doc->addResource(QTextDocument::UserResource, originalName(name), stored);
  }
  // An empty size falls back to the image's pixel size.
  if (size.isEmpty()) size = image.size();
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(size.width());
  format.setHeight(size.height());
  cursor.insertImage(format);
}

std::optional<StoredPicture> storedPicture(const QTextDocument& doc, const QString& name) {
  const QVariant v = doc.resource(QTextDocument::UserResource, originalName(name));
  // Returns nullopt for pictures inserted without their original bytes.
  if (v.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap m = v.toMap();
  return StoredPicture{m["kind"].toString(), m["data"].toByteArray(), m["picw"].toInt(), m["pich"].toInt(),
                       m["mapMode"].toInt()};
}

// The resource may be a QImage as inserted here, a QPixmap, or encoded bytes that still need
// decoding.
QImage pictureImage(const QTextDocument& doc, const QString& name) {
  const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
  if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
  if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
  if (v.typeId() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
  return {};
}

QSize metafileShownSize(QSize size) {
  // Each side is clamped between 16 and kMaxPicturePixels. For example, 5×20 becomes 16×20.
  return size.boundedTo(QSize(kMaxPicturePixels, kMaxPicturePixels)).expandedTo(QSize(16, 16));
}

QImage metafileImage(const QByteArray& wmf, QSize size) {
  size = metafileShownSize(size);
  if (!wmf.isEmpty()) {
    const QImage drawn = metafile::render(wmf, size);
    if (!drawn.isNull()) return drawn;
  }
  // The placeholder is capped further. The caption is drawn only when the box is wider than 60 and
  // taller than 20.
  size = size.boundedTo(QSize(kMaxPlaceholderPixels, kMaxPlaceholderPixels));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xF2, 0xF2, 0xF2));
  QPainter p(&image);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
  p.drawRect(image.rect().adjusted(0, 0, -1, -1));
  p.drawLine(0, 0, size.width() - 1, size.height() - 1);
  p.drawLine(size.width() - 1, 0, 0, size.height() - 1);
  if (size.width() > 60 && size.height() > 20) {
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Metafile picture"));
  }
  return image;
}

}  // namespace richtext
