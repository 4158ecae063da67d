#pragma once
// Windows metafiles (WMF) drawn with QPainter: the records that pictures saved by drawing and
// office programs use (lines, shapes, polygons, text, bitmaps, clipping, pens, brushes, fonts).
// Records it does not know are skipped; a damaged file draws what comes before the damage.
//
//   QImage image = metafile::render(bytes);                 // at the size the header states, 96 dpi
//   QImage image = metafile::render(bytes, QSize(200, 100)); // at a size the caller knows (RTF picw/pich)
//   metafile::Header h = *metafile::readHeader(bytes);      // h.himetric: the size in 0.01 mm
//   metafile::play(bytes, painter, targetRect);             // straight into a painter, any scale
//
// Both file forms are read: with the 22-byte "placeable" header (key 0x9AC6CDD7, the file form)
// and without it (the form embedded in RTF and on the clipboard), which states no size.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

class QPainter;
class QRectF;

namespace metafile {

struct Header {
  bool placeable = false;
  // Placeable only: the picture's frame in logical units and the logical units per inch.
  QRect bounds;
  int unitsPerInch = 0;
  // Placeable only: the frame in hundredths of a millimetre (rounded to nearest) and in pixels at
  // 96 dpi. Empty without a placeable header.
  QSize himetric;
  QSize pixels;
  // Where the records start in the data.
  int recordsOffset = 0;
  int objectCount = 0;
};

// The header of `data`, or nullopt when `data` is no metafile.
std::optional<Header> readHeader(const QByteArray& data);

// The largest picture render() makes, in pixels (larger requests are scaled down to fit).
constexpr qint64 kMaxPixels = 4096LL * 4096LL;
constexpr int kMaxSide = 8192;

// Draws the metafile on a transparent image of `pixelSize`, or of the header's size at 96 dpi
// when `pixelSize` is empty (without a placeable header: the first window extent the records set,
// one pixel per unit). Null when `data` is no metafile or no size can be found.
QImage render(const QByteArray& data, QSize pixelSize = {});

// A device-independent bitmap (header, colours, bits; no file header), as metafile records, RTF
// \dibitmap pictures and the clipboard carry it, decoded by Qt's BMP reader; null when damaged.
QImage decodeDib(const QByteArray& dib);

// Plays the records into `painter`, mapping the metafile's window onto `target`. The painter's
// state is kept. False when `data` is no metafile.
bool play(const QByteArray& data, QPainter& painter, const QRectF& target);

}  // namespace metafile
