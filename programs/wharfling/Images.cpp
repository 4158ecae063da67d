/*
 * Draws every image key as an antialiased square pixmap on a 16-unit grid scaled to the list's
 * size, and chooses a key for each remote entry. The draw function dispatches by key: folder, open
 * folder, three server looks, the up arrow, and file pages. Each page key takes its band colour
 * and label from the table. ImageKeys fixes the order in which LoadImages adds the keys.
 * IconKeyFor maps name endings onto the page keys, and maps folders to "dir".
 */
#include "programs/wharfling/Images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/forms/ImageList.h"

namespace wharfling {
namespace {

// A coloured band and a short label on a page stands for a file type.
struct PageLook {
  const char* key;
  QColor band;
  const char* label;
};

// Every page key except "sat2" can come from IconKeyFor. "sat2" is drawn only because ImageKeys
// lists it.
constexpr PageLook kPages[] = {
    {"bak", QColor(0x80, 0x80, 0x80), "BAK"}, {"asp", QColor(0x00, 0x80, 0x80), "ASP"},
    {"dwg", QColor(0xC0, 0x60, 0x00), "DWG"}, {"exe", QColor(0x40, 0x40, 0xC0), "EXE"},
    {"htm", QColor(0x00, 0x70, 0xE0), "HTM"}, {"igs", QColor(0x90, 0x40, 0x90), "IGS"},
    {"dll", QColor(0x50, 0x50, 0x70), "DLL"}, {"pat", QColor(0x60, 0x90, 0x20), "PAT"},
    {"rtf", QColor(0xB0, 0x20, 0x50), "RTF"}, {"sat", QColor(0xA0, 0x80, 0x00), "SAT"},
    {"sat2", QColor(0xD0, 0xA0, 0x00), "SA2"}, {"txt", QColor(0x70, 0x70, 0x70), "TXT"},
    {"unknown", QColor(0xB0, 0xB0, 0xB0), "?"}, {"doc", QColor(0x20, 0x50, 0xB0), "DOC"},
    {"xls", QColor(0x20, 0x80, 0x40), "XLS"}, {"zip", QColor(0x90, 0x70, 0x30), "ZIP"},
};

void drawFolder(QPainter& p, int s, bool open) {
  // Coordinates are in sixteenths of the side. At 32 pixels, u is 2, so the folder body rectangle
  // (1, 4.5, 14, 9.5) becomes (2, 9, 28, 19) pixels.
  const qreal u = s / 16.0;
  p.setPen(QPen(QColor(0x9A, 0x74, 0x10), u));
  p.setBrush(QColor(0xF0, 0xC8, 0x50));
  p.drawRect(QRectF(1 * u, 3 * u, 6 * u, 2 * u));
  p.drawRect(QRectF(1 * u, 4.5 * u, 14 * u, 9.5 * u));
  // The open folder draws the closed one first and then paints a lighter, slanted flap over its
  // front.
  if (open) {
    QPainterPath flap;
    flap.moveTo(3 * u, 7 * u);
    flap.lineTo(15.5 * u, 7 * u);
    flap.lineTo(13.5 * u, 14 * u);
    flap.lineTo(1 * u, 14 * u);
    flap.closeSubpath();
    p.setBrush(QColor(0xFA, 0xE0, 0x8A));
    p.drawPath(flap);
  }
}

// The three server keys share this drawing and differ only in the colour of the light.
void drawServer(QPainter& p, int s, const QColor& light) {
  const qreal u = s / 16.0;
  p.setPen(QPen(QColor(0x30, 0x30, 0x40), u));
  p.setBrush(QColor(0xD8, 0xD8, 0xE0));
  p.drawRoundedRect(QRectF(3 * u, 1 * u, 10 * u, 14 * u), u, u);
  p.setBrush(QColor(0x90, 0x90, 0xA0));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(5 * u, (3 + 3 * i) * u, 6 * u, 1.5 * u));
  p.setBrush(light);
  p.drawEllipse(QRectF(7 * u, 12 * u, 2 * u, 2 * u));
}

void drawUp(QPainter& p, int s) {
  // The up image is the closed folder with the arrow drawn over it, with no outline pen.
  drawFolder(p, s, false);
  const qreal u = s / 16.0;
  QPainterPath arrow;
  arrow.moveTo(8 * u, 5.5 * u);
  arrow.lineTo(12 * u, 9.5 * u);
  arrow.lineTo(9.5 * u, 9.5 * u);
  arrow.lineTo(9.5 * u, 12.5 * u);
  arrow.lineTo(6.5 * u, 12.5 * u);
  arrow.lineTo(6.5 * u, 9.5 * u);
  arrow.lineTo(4 * u, 9.5 * u);
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x80, 0x20));
  p.drawPath(arrow);
}

void drawPage(QPainter& p, int s, const PageLook& look) {
  const qreal u = s / 16.0;
  QPainterPath page;
  page.moveTo(2.5 * u, 0.5 * u);
  page.lineTo(10.5 * u, 0.5 * u);
  page.lineTo(13.5 * u, 3.5 * u);
  page.lineTo(13.5 * u, 15.5 * u);
  page.lineTo(2.5 * u, 15.5 * u);
  page.closeSubpath();
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), u));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setPen(Qt::NoPen);
  p.setBrush(look.band);
  const QRectF band(0.5 * u, 8 * u, 15 * u, 6 * u);
  p.drawRect(band);
  QFont font = p.font();
  // Only two label sizes exist: sides of 32 pixels or more get 11-pixel text, and anything smaller
  // gets 5-pixel text.
  font.setPixelSize(s >= 32 ? 11 : 5);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(band, Qt::AlignCenter, QString::fromLatin1(look.label));
}

QPixmap draw(const QString& key, int s) {
  // A key with no drawing, or not in the table, leaves the pixmap fully transparent.
  QPixmap pixmap(s, s);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (key == u"dir")
    drawFolder(p, s, false);
  else if (key == u"dir_open")
    drawFolder(p, s, true);
  else if (key == u"root")
    drawServer(p, s, QColor(0x30, 0xC0, 0x30));
  else if (key == u"root2")
    drawServer(p, s, QColor(0xE0, 0xB0, 0x20));
  else if (key == u"root3")
    drawServer(p, s, QColor(0xD0, 0x30, 0x30));
  else if (key == u"up")
    drawUp(p, s);
  else
    for (const PageLook& look : kPages)
      if (key == QLatin1String(look.key)) drawPage(p, s, look);
  return pixmap;
}

}  // namespace

const QStringList& ImageKeys() {
  static const QStringList keys{"dir",  "bak",      "asp", "root2", "dwg",  "exe",  "htm", "igs",
                                "root3", "dll",     "dir_open", "pat", "root", "rtf", "sat", "sat2",
                                "txt",  "unknown", "up",  "doc",   "xls",  "zip"};
  return keys;
}

void LoadImages(forms::ImageList& images) {
  // Only the width is read. draw makes square pixmaps from it.
  const int size = images.imageSize().width();
  for (const QString& key : ImageKeys()) images.add(key, QIcon(draw(key, size)));
}

QString IconKeyFor(const QString& name, int16_t attrib) {
  // right(3) returns the whole name when the name is shorter than three characters.
  const QString tail = name.right(3).toLower();
  if (tail == u"dwg") return QStringLiteral("dwg");
  if (tail == u"bak") return QStringLiteral("bak");
  // The ending "ges" is matched as well as "igs", in the same way that "tml" is matched alongside
  // "htm" below.
  if (tail == u"igs" || tail == u"ges") return QStringLiteral("igs");
  if (tail == u"sat") return QStringLiteral("sat");
  if (tail == u"txt") return QStringLiteral("txt");
  if (tail == u"doc") return QStringLiteral("doc");
  if (tail == u"exe") return QStringLiteral("exe");
  if (tail == u"zip") return QStringLiteral("zip");
  if (tail == u"htm" || tail == u"tml") return QStringLiteral("htm");
  if (tail == u"asp") return QStringLiteral("asp");
  if (tail == u"xls") return QStringLiteral("xls");
  // ".ax" matches names ending in ".ax", such as "x.ax".
  if (tail == u".ax" || tail == u"ocx" || tail == u"dll") return QStringLiteral("dll");
  if (tail == u"rtf") return QStringLiteral("rtf");
  if (tail == u"pat") return QStringLiteral("pat");
  // The ending is tested first, so a folder named "old.zip" gets "zip". Only names with no
  // matching ending fall back on the attributes.
  return attrib == 16 ? QStringLiteral("dir") : QStringLiteral("unknown");
}

}  // namespace wharfling
