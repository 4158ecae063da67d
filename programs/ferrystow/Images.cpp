/*
 * Draws the wizard's pictures with QPainter at run time. paintMark draws the box-and-arrow mark in
 * a square, scaled by a unit of one thirty-second of the square's width. Logo draws the mark at 32
 * pixels. Banner reuses it at 64 pixels over a gradient column, with two lines of centred white
 * text.
 */
#include "programs/ferrystow/Images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ferrystow {

namespace {
const QColor kDeep(0x1f, 0x3a, 0x68);
const QColor kLight(0x5b, 0x8d, 0xd6);

// A box with a lid and an arrow into it: something packed away.
void paintMark(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  // All coordinates are on a 32-unit grid; for example a 64-pixel square gives u = 2, so the body
  // at (3u, 14u) starts 6 pixels in and 28 pixels down.
  const qreal u = r.width() / 32.0;
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, kLight);
  fill.setColorAt(1, kDeep);
  // The pen is one unit wide, so outlines thicken as the mark grows.
  p.setPen(QPen(kDeep.darker(130), u));
  p.setBrush(fill);
  // The body spans x 3 to 29 and y 14 to 30 on the grid; the lid is drawn after it and covers the
  // body's top edge from y 11 to 15.
  p.drawRoundedRect(QRectF(r.left() + 3 * u, r.top() + 14 * u, 26 * u, 16 * u), 2 * u, 2 * u);
  p.setBrush(kLight.lighter(120));
  p.drawRect(QRectF(r.left() + 2 * u, r.top() + 11 * u, 28 * u, 4 * u));
  QPainterPath arrow;
  // The arrow points down: a shaft from x 13 to 19 down to y 7, then a head from x 9 to 23 whose
  // tip at (16, 14) ends inside the lid.
  arrow.moveTo(r.left() + 13 * u, r.top() + 1 * u);
  arrow.lineTo(r.left() + 19 * u, r.top() + 1 * u);
  arrow.lineTo(r.left() + 19 * u, r.top() + 7 * u);
  arrow.lineTo(r.left() + 23 * u, r.top() + 7 * u);
  arrow.lineTo(r.left() + 16 * u, r.top() + 14 * u);
  arrow.lineTo(r.left() + 9 * u, r.top() + 7 * u);
  arrow.lineTo(r.left() + 13 * u, r.top() + 7 * u);
  arrow.closeSubpath();
  p.setBrush(QColor(0xf2, 0xa9, 0x2c));
  p.setPen(QPen(QColor(0xa8, 0x6a, 0x0c), u));
  p.drawPath(arrow);
}
}  // namespace

QImage Logo() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  // The image is filled transparent first because a new QImage holds uninitialised pixels, and the
  // mark leaves its corners unpainted.
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintMark(p, QRectF(0, 0, 32, 32));
  return image;
}

QImage Banner() {
  QImage image(140, 372, QImage::Format_ARGB32_Premultiplied);
  // There is no transparent fill here because the gradient covers every pixel.
  QPainter p(&image);
  QLinearGradient fill(0, 0, 0, image.height());
  fill.setColorAt(0, kDeep);
  fill.setColorAt(1, kLight);
  p.fillRect(image.rect(), fill);
  // The 64-pixel mark is centred across the 140-pixel width: (140 - 64) / 2 = 38.
  paintMark(p, QRectF(38, 36, 64, 64));
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPointSize(15);
  p.setFont(font);
  // The text lines sit below the mark, which ends at y 100: the title in y 112 to 142 and the
  // subtitle in y 142 to 162.
  p.drawText(QRect(0, 112, image.width(), 30), Qt::AlignCenter, QStringLiteral("Ferrystow"));
  font.setBold(false);
  font.setPointSize(9);
  p.setFont(font);
  p.drawText(QRect(0, 142, image.width(), 20), Qt::AlignCenter, QStringLiteral("Backup and restore"));
  return image;
}

}  // namespace ferrystow
