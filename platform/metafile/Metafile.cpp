/*
 * Reads a WMF header, which may follow a placeable header, and draws the records through Player.
 * render() and play() both call readHeader. When there is no placeable frame, they scan the
 * records for the first window origin and extent. render() chooses and caps an image size, then
 * calls play(), which maps the window onto the target.
 */
#include "platform/metafile/Metafile.h"

#include <QPainter>
#include <QtEndian>
#include <cmath>

#include "platform/metafile/Player.h"

namespace metafile {

namespace {
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;
constexpr int kHeaderWords = 9;

uint16_t u16(const QByteArray& data, int at) { return qFromLittleEndian<uint16_t>(data.constData() + at); }
int16_t s16(const QByteArray& data, int at) { return qFromLittleEndian<int16_t>(data.constData() + at); }
uint32_t u32(const QByteArray& data, int at) { return qFromLittleEndian<uint32_t>(data.constData() + at); }

// The first window origin and extent the records set (for a metafile that states no frame).
QRect firstWindow(const QByteArray& data, int offset) {
  QPoint origin;
  // Each record starts with its size in 16-bit words and its function number, and the parameters
  // are stored in reverse, so offset+6 holds y or height and offset+8 holds x or width. The origin
  // stays (0,0) when the extent comes first.
  while (offset + 6 <= data.size()) {
    const qint64 bytes = qint64(u32(data, offset)) * 2;
    const uint16_t function = u16(data, offset + 4);
    // Stops at the end record, or at a record that is too short or runs past the data; the bytes <
    // 6 check also stops a zero-size record from looping forever.
    if (bytes < 6 || offset + bytes > data.size() || function == kEof) break;
    if (bytes >= 10 && function == kSetWindowOrg) origin = QPoint(s16(data, offset + 8), s16(data, offset + 6));
    if (bytes >= 10 && function == kSetWindowExt)
      return QRect(origin, QSize(s16(data, offset + 8), s16(data, offset + 6)));
    offset += int(bytes);
  }
  return {};
}

// Scales `size` down, keeping its shape, until it fits the render limits.
QSize capped(QSize size) {
  // Example: 10000x5000 has an area of 5e7, above 4096², so factor = sqrt(16777216/5e7) ≈ 0.579;
  // the side limit gives 8192/10000 = 0.819; the smaller factor wins, giving 5792x2896.
  double factor = 1.0;
  const qint64 area = qint64(size.width()) * size.height();
  if (area > kMaxPixels) factor = std::sqrt(double(kMaxPixels) / double(area));
  factor = std::min(factor, double(kMaxSide) / std::max(size.width(), size.height()));
  if (factor >= 1.0) return size;
  return QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
}
}  // namespace

std::optional<Header> readHeader(const QByteArray& data) {
  Header h;
  int at = 0;
  if (data.size() >= 4 && u32(data, 0) == kPlaceableKey) {
    if (data.size() < kPlaceableSize) return std::nullopt;
    const int left = s16(data, 6), top = s16(data, 8), right = s16(data, 10), bottom = s16(data, 12);
    const int inch = u16(data, 14);
    // A zero inch would divide by zero in scaled, and an empty frame has nothing to draw. Example:
    // bounds 0,0–1000,500 at 1000 units per inch give himetric 2540x1270 and pixels 96x48.
    if (inch == 0 || right == left || bottom == top) return std::nullopt;
    h.placeable = true;
    h.bounds = QRect(QPoint(std::min(left, right), std::min(top, bottom)), QSize(std::abs(right - left), std::abs(bottom - top)));
    h.unitsPerInch = inch;
    auto scaled = [inch](int units, double perInch) { return int(std::lround(units * perInch / inch)); };
    h.himetric = QSize(scaled(h.bounds.width(), 2540), scaled(h.bounds.height(), 2540));
    h.pixels = QSize(std::max(1, scaled(h.bounds.width(), 96)), std::max(1, scaled(h.bounds.height(), 96)));
    at = kPlaceableSize;
  }
  // The standard header is nine words, 18 bytes. Only the type and version values listed are
  // accepted; the object count is the word at byte 10.
  if (data.size() < at + 2 * kHeaderWords) return std::nullopt;
  const uint16_t type = u16(data, at), headerWords = u16(data, at + 2), version = u16(data, at + 4);
  if ((type != 1 && type != 2) || headerWords != kHeaderWords || (version != 0x0100 && version != 0x0300))
    return std::nullopt;
  h.objectCount = u16(data, at + 10);
  h.recordsOffset = at + 2 * kHeaderWords;
  return h;
}

QImage render(const QByteArray& data, QSize pixelSize) {
  const auto header = readHeader(data);
  if (!header) return {};
  if (pixelSize.isEmpty()) {
    // Without a placeable header, the extent may be negative when an axis is flipped, so its
    // magnitude is used.
    pixelSize = header->placeable ? header->pixels : firstWindow(data, header->recordsOffset).size();
    pixelSize = QSize(std::abs(pixelSize.width()), std::abs(pixelSize.height()));
  }
  if (pixelSize.isEmpty()) return {};
  pixelSize = capped(pixelSize);
  QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
  // A null image here means the pixel buffer could not be allocated.
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  play(data, painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
  return image;
}

bool play(const QByteArray& data, QPainter& painter, const QRectF& target) {
  const auto header = readHeader(data);
  if (!header) return false;
  QRect window = header->placeable ? header->bounds : firstWindow(data, header->recordsOffset);
  // When there is no usable window, the target size is used, so one unit maps to one pixel.
  if (window.width() == 0 || window.height() == 0) window = QRect(QPoint(0, 0), target.size().toSize());
  painter.save();
  Player(painter, target, window, header->objectCount).playAll(data, header->recordsOffset);
  painter.restore();
  return true;
}

}  // namespace metafile
