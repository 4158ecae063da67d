/*
 * Draws the icon shown while the control has no picture. It makes a 16, a 22 and a 32 pixel image,
 * each a blue rounded square with a bold centred "T", so the icon can be drawn at several sizes.
 */
#include <QPainter>
#include <QPainterPath>

#include "controls/tray/Tray.h"

namespace tray {

QIcon defaultTrayIcon() {
  QIcon icon;
  for (int size : {16, 22, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on pixel rows, so the border stays inside the
    // image.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    p.setPen(QPen(QColor(0x10, 0x2a, 0x5c), 1));
    p.setBrush(QColor(0x2f, 0x5f, 0xb3));
    p.drawRoundedRect(box, size / 5.0, size / 5.0);
    // A "T" for the suite, in a warm tallow colour.
    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    p.setFont(font);
    p.setPen(QColor(0xf5, 0xd9, 0x8b));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("T"));
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace tray
