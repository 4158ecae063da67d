/*
 * Builds the editor's icons at run time. ToolbarIcon compares the key exactly, case included,
 * against a fixed set of names. New, Open and Save come from the current style's standard icons;
 * every other known key is painted by a lambda onto a fresh 32×32 transparent pixmap through
 * drawn, directly or through the helpers letter, lines and sheets. An unknown key returns a null
 * icon. ProgramIcon paints a quill over the 64-pixel suite logo.
 */
#include "programs/quillmere/Icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>
#include <map>

#include "platform/forms/SuiteLogo.h"

namespace quillmere {

namespace {

constexpr int kSize = 32;

// drawn sets antialiasing and a dark 2-pixel pen before calling `draw`, so any lambda that does
// not set its own pen uses that pen.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
  draw(p);
  return QIcon(pixmap);
}

// `style` runs after the 24-pixel default size has been set, so it can override it, as Font_size
// does with 18. The colour is set as the pen, and text is drawn in the pen's colour.
QIcon letter(const QString& text, const std::function<void(QFont&)>& style, QColor colour = QColor(0x20, 0x20, 0x20)) {
  return drawn([&](QPainter& p) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(24);
    style(font);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
  });
}

QIcon lines(Qt::Alignment align) {
  return drawn([align](QPainter& p) {
    // The four lines lie 6 pixels apart, at y = 7, 13, 19 and 25.
    const int widths[] = {24, 16, 24, 12};
    for (int i = 0; i < 4; ++i) {
      const int w = widths[i];
      // For w = 16: left alignment gives x 4..20, right gives 12..28, and any other alignment
      // (AlignHCenter here) gives (32 − 16) / 2 = 8, that is 8..24.
      const int x = align == Qt::AlignLeft ? 4 : align == Qt::AlignRight ? 28 - w : (kSize - w) / 2;
      p.drawLine(x, 7 + i * 6, x + w, 7 + i * 6);
    }
  });
}

QIcon sheets(bool clipboard) {
  return drawn([clipboard](QPainter& p) {
    // Paste draws a board with a white sheet and a clip on top; Copy draws two overlapping white
    // sheets, offset by 8 and 6 pixels.
    if (clipboard) {
      p.setBrush(QColor(0xC8, 0x9B, 0x5A));
      p.drawRoundedRect(6, 5, 20, 24, 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(10, 10, 12, 15);
      p.drawRect(12, 3, 8, 4);
    } else {
      p.setBrush(Qt::white);
      p.drawRect(4, 4, 15, 19);
      p.drawRect(12, 10, 15, 19);
    }
  });
}

}  // namespace

QIcon ToolbarIcon(const QString& key) {
  QStyle* style = QApplication::style();
  // These keys use the style's own icons, so how they look depends on the current style and not on
  // the drawing below.
  if (key == QLatin1String("New")) return style->standardIcon(QStyle::SP_FileIcon);
  if (key == QLatin1String("Open")) return style->standardIcon(QStyle::SP_DialogOpenButton);
  if (key == QLatin1String("Save")) return style->standardIcon(QStyle::SP_DialogSaveButton);
  if (key == QLatin1String("Print"))
    return drawn([](QPainter& p) {
      p.setBrush(Qt::white);
      p.drawRect(9, 3, 14, 10);
      p.setBrush(QColor(0x70, 0x70, 0x78));
      p.drawRoundedRect(3, 12, 26, 12, 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(9, 20, 14, 9);
      p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
      p.drawLine(11, 23, 21, 23);
      p.drawLine(11, 26, 19, 26);
    });
  if (key == QLatin1String("Spell Check"))
    return drawn([](QPainter& p) {
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(12);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRect(0, 2, kSize, 14), Qt::AlignCenter, QStringLiteral("ABC"));
      p.setPen(QPen(QColor(0x00, 0x80, 0x00), 3));
      p.drawPolyline(QPolygon({QPoint(8, 22), QPoint(14, 28), QPoint(26, 16)}));
    });
  if (key == QLatin1String("Font")) return letter(QStringLiteral("A"), [](QFont& f) { f.setItalic(true); });
  if (key == QLatin1String("Font_size"))
    return letter(QStringLiteral("Aa"), [](QFont& f) { f.setPixelSize(18); });
  if (key == QLatin1String("Color"))
    return drawn([](QPainter& p) {
      QFont font(QStringLiteral("DejaVu Serif"));
      font.setPixelSize(20);
      p.setFont(font);
      p.drawText(QRect(0, 0, kSize, 24), Qt::AlignCenter, QStringLiteral("A"));
      p.fillRect(5, 24, 22, 5, QColor(0xD0, 0x10, 0x10));
    });
  if (key == QLatin1String("Cut"))
    return drawn([](QPainter& p) {
      p.drawEllipse(5, 20, 8, 8);
      p.drawEllipse(19, 20, 8, 8);
      p.drawLine(11, 21, 22, 4);
      p.drawLine(21, 21, 10, 4);
    });
  if (key == QLatin1String("Copy")) return sheets(false);
  if (key == QLatin1String("Paste")) return sheets(true);
  if (key == QLatin1String("Undo") || key == QLatin1String("Redo")) {
    const bool undo = key == QLatin1String("Undo");
    return drawn([undo](QPainter& p) {
      // For Redo the comma operator applies both steps, scale then translate, which maps each x to
      // 32 − x and mirrors the Undo drawing. Undo draws without any transform.
      if (!undo) p.scale(-1, 1), p.translate(-kSize, 0);
      QPainterPath arc;
      arc.moveTo(8, 12);
      arc.cubicTo(14, 4, 28, 6, 26, 18);
      arc.cubicTo(25, 24, 20, 27, 14, 27);
      p.drawPath(arc);
      p.setBrush(QColor(0x20, 0x20, 0x20));
      // The filled arrowhead sits near the arc's start at (8, 12), so it points the way the arc
      // turns.
      p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(12, 6), QPoint(9, 16)}));
    });
  }
  if (key == QLatin1String("Picture"))
    return drawn([](QPainter& p) {
      p.setBrush(QColor(0xBF, 0xE3, 0xFF));
      p.drawRect(3, 6, 26, 20);
      p.setBrush(QColor(0x3C, 0x9A, 0x3C));
      p.drawPolygon(QPolygon({QPoint(4, 25), QPoint(13, 13), QPoint(20, 21), QPoint(24, 17), QPoint(28, 25)}));
      p.setBrush(QColor(0xF0, 0xC0, 0x20));
      p.drawEllipse(20, 9, 5, 5);
    });
  if (key == QLatin1String("Bold")) return letter(QStringLiteral("B"), [](QFont& f) { f.setBold(true); });
  if (key == QLatin1String("Italic")) return letter(QStringLiteral("I"), [](QFont& f) { f.setItalic(true); });
  if (key == QLatin1String("Underline")) return letter(QStringLiteral("U"), [](QFont& f) { f.setUnderline(true); });
  if (key == QLatin1String("StrikeThrough"))
    return letter(QStringLiteral("S"), [](QFont& f) { f.setStrikeOut(true); });
  if (key == QLatin1String("AlignLeft")) return lines(Qt::AlignLeft);
  if (key == QLatin1String("AlignCenter")) return lines(Qt::AlignHCenter);
  if (key == QLatin1String("AlignRight")) return lines(Qt::AlignRight);
  // Keys are matched exactly, so a different case or spelling, for example "font_size", falls
  // through to the null icon.
  return {};
}

QIcon ProgramIcon() {
  // The logo is 64 pixels, so the quill's coordinates below are in the 0..64 range rather than the
  // toolbar's 32.
  QPixmap logo = QPixmap::fromImage(forms::suiteLogo(64));
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  // A quill across the suite's logo.
  p.setPen(QPen(QColor(0x40, 0x20, 0x00), 3));
  p.drawLine(14, 54, 54, 10);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(44, 20), 9, 4);
  return QIcon(logo);
}

}  // namespace quillmere
