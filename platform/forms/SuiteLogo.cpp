/*
 * Paints the logo with QPainter into a transparent, square ARGB image. The drawing is laid out on
 * a fixed 96-unit grid and scaled to the requested size, and the layers are painted back to front,
 * so later shapes cover earlier ones.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/forms/SuiteLogo.h"

namespace forms {

// A candle on a blue tile: tallow and light.
QImage suiteLogo(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // After this, every coordinate is in 96ths of the side, so size 48 draws everything at half
  // scale.
  p.scale(size / 96.0, size / 96.0);

  QLinearGradient tile(0, 0, 0, 96);
  tile.setColorAt(0, QColor(0x2f, 0x5f, 0xb3));
  tile.setColorAt(1, QColor(0x10, 0x2a, 0x5c));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  // The tile is inset 2 units on every side, with corners of radius 16.
  p.drawRoundedRect(QRectF(2, 2, 92, 92), 16, 16);

  // Glow, flame, wick, candle, dish.
  QRadialGradient glow(QPointF(48, 30), 30);
  glow.setColorAt(0, QColor(255, 230, 150, 170));
  glow.setColorAt(1, QColor(255, 230, 150, 0));
  p.setBrush(glow);
  // A warm halo centred on the flame that fades from alpha 170 to fully transparent at radius 30.
  p.drawEllipse(QPointF(48, 30), 30, 30);

  QPainterPath flame;
  // A teardrop from its tip at y 14 to its base at y 38, made of two curves mirrored about x 48.
  flame.moveTo(48, 14);
  flame.cubicTo(56, 26, 55, 34, 48, 38);
  flame.cubicTo(41, 34, 40, 26, 48, 14);
  p.setBrush(QColor(0xff, 0xc8, 0x3d));
  p.drawPath(flame);
  p.setBrush(QColor(0xff, 0xf4, 0xc2));
  p.drawEllipse(QPointF(48, 32), 3, 4.5);

  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
  // The wick runs from the flame's base to just inside the top of the candle at y 42.
  p.drawLine(QPointF(48, 38), QPointF(48, 43));
  p.setPen(Qt::NoPen);

  // Lighter in the middle than at the edges, across the 36 to 60 candle body, so the wax looks
  // round.
  QLinearGradient wax(34, 0, 62, 0);
  wax.setColorAt(0, QColor(0xe8, 0xd6, 0xa8));
  wax.setColorAt(0.5, QColor(0xfb, 0xf1, 0xd6));
  wax.setColorAt(1, QColor(0xd9, 0xc3, 0x8c));
  p.setBrush(wax);
  p.drawRoundedRect(QRectF(36, 42, 24, 36), 3, 3);

  p.setBrush(QColor(0xc9, 0xa2, 0x4a));
  // Drawn last, so the dish (y 74 to 84) covers the candle's foot at y 78.
  p.drawEllipse(QRectF(22, 74, 52, 10));
  return image;
}

}  // namespace forms
