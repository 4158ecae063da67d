/*
 * Builds the program's pictures in code rather than loading files. searchIcon paints a 16 by 16
 * magnifying glass. Logo paints a sail and a waterline over the suite's 32-pixel logo.
 * ToolbarImages puts five of the style's standard icons and the painted glass into one 16 by 16
 * image list, each under a short key.
 */
#include "programs/skiffway/Images.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "platform/forms/SuiteLogo.h"

namespace skiffway {

namespace {

// A magnifying glass: the style has no search picture.
QIcon searchIcon() {
  // The image is filled transparent first, so only the ring and the handle end up opaque.
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
  p.drawEllipse(QRectF(2, 2, 8, 8));
  p.setPen(QPen(QColor(0x20, 0x40, 0x80), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 10), QPointF(14, 14));
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

QImage Logo() {
  // The suite's logo with a small boat's sail across it.
  QImage image = forms::suiteLogo(32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath sail;
  sail.moveTo(18, 6);
  sail.lineTo(18, 22);
  sail.lineTo(28, 22);
  sail.closeSubpath();
  // An alpha of 220 out of 255 lets a trace of the logo show through the white sail.
  p.fillPath(sail, QColor(255, 255, 255, 220));
  p.setPen(QPen(QColor(0x10, 0x30, 0x60), 2));
  p.drawLine(QPointF(8, 25), QPointF(29, 25));
  return image;
}

forms::ImageList ToolbarImages() {
  forms::ImageList images(QSize(16, 16));
  QStyle* style = QApplication::style();
  // Callers fetch each icon by these keys, so a key renamed here must change wherever it is looked
  // up.
  images.add(QStringLiteral("back"), style->standardIcon(QStyle::SP_ArrowBack));
  images.add(QStringLiteral("forw"), style->standardIcon(QStyle::SP_ArrowForward));
  images.add(QStringLiteral("stop"), style->standardIcon(QStyle::SP_BrowserStop));
  images.add(QStringLiteral("ref"), style->standardIcon(QStyle::SP_BrowserReload));
  images.add(QStringLiteral("home"), style->standardIcon(QStyle::SP_DirHomeIcon));
  images.add(QStringLiteral("search"), searchIcon());
  return images;
}

}  // namespace skiffway
