/*
 * Draws the viewer's pictures at run time with QPainter instead of loading them from files. Logo
 * paints a 32-pixel framed landscape onto a transparent image. PictureKindIcon paints a rounded
 * tile in a per-kind colour with the kind's upper-cased first letter, at 16 and 32 pixels, into
 * one QIcon. PictureKindKeys lists the seven keys that the colour table in PictureKindIcon also
 * uses; any other key gets a grey tile.
 */
#include "programs/glimmerby/Images.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace glimmerby {

QImage Logo() {
  // A framed landscape: hills under a sun.
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialized pixels, so it is cleared before anything is drawn.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x5a, 0x3d, 0x1e), 2));
  p.setBrush(QColor(0xbf, 0xe3, 0xff));
  // With a pen 2 wide, the frame's stroke runs from 1 to 31 across and 3 to 29 down, so it stays
  // inside the 32-pixel image.
  p.drawRoundedRect(QRectF(2, 4, 28, 24), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xc8, 0x2e));
  p.drawEllipse(QPointF(22, 11), 3.5, 3.5);
  QPainterPath hills;
  // Two peaks at (11,15) and (21,18) with a dip at (17,22); closing the path runs the base back
  // along y = 27, just inside the frame.
  hills.moveTo(3, 27);
  hills.lineTo(11, 15);
  hills.lineTo(17, 22);
  hills.lineTo(21, 18);
  hills.lineTo(29, 27);
  hills.closeSubpath();
  p.setBrush(QColor(0x3c, 0x8d, 0x3f));
  p.drawPath(hills);
  return image;
}

QStringList PictureKindKeys() {
  return {QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("ico"), QStringLiteral("cur"),
          QStringLiteral("wmf"), QStringLiteral("bmp"), QStringLiteral("dib")};
}

QIcon PictureKindIcon(const QString& key) {
  // A coloured tile with the kind's first letter, one colour per kind.
  static const QHash<QString, QColor> colours{
      {QStringLiteral("jpg"), QColor(0xd9, 0x53, 0x3b)}, {QStringLiteral("gif"), QColor(0x8e, 0x44, 0xad)},
      {QStringLiteral("ico"), QColor(0x27, 0x80, 0xb9)}, {QStringLiteral("cur"), QColor(0x16, 0xa0, 0x85)},
      {QStringLiteral("wmf"), QColor(0xe6, 0x7e, 0x22)}, {QStringLiteral("bmp"), QColor(0x2c, 0x7a, 0x3c)},
      {QStringLiteral("dib"), QColor(0x7f, 0x8c, 0x8d)}};
  QIcon icon;
  // Both sizes go into one icon, so a view can take the size nearest to what it draws.
  for (int size : {16, 32}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.value(key, Qt::gray));
    // The half-pixel inset keeps the antialiased edge inside the image; the corner radius is a
    // sixth of the size, about 2.7 px at 16.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    QFont font = p.font();
    font.setBold(true);
    // Integer arithmetic gives 11 px letters on the 16 tile and 22 px on the 32 tile.
    font.setPixelSize(size * 11 / 16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, key.left(1).toUpper());
    // Painting ends before the image is copied into the pixmap.
    p.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace glimmerby
