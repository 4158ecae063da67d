/*
 * Names the record functions and gives bounds-checked access to one record's parameters. Params
 * holds a pointer into the caller's buffer and a byte length, and every read goes through u16,
 * which returns 0 for any word outside the record. The wider readers built on it therefore never
 * read past the record, even without a prior has() check.
 */
#pragma once
// Reading a metafile's records: little-endian words, every access checked against the record.
#include <QByteArray>
#include <QColor>
#include <cstdint>

namespace metafile {

// The record functions the player knows.
enum Function : uint16_t {
  kEof = 0x0000,
  kSaveDC = 0x001E,
  kRealizePalette = 0x0035,
  kSetPalEntries = 0x0037,
  kCreatePalette = 0x00F7,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetRelabs = 0x0105,
  kSetPolyFillMode = 0x0106,
  kSetStretchBltMode = 0x0107,
  kSetTextCharExtra = 0x0108,
  kRestoreDC = 0x0127,
  kInvertRegion = 0x012A,
  kPaintRegion = 0x012B,
  kSelectClipRegion = 0x012C,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kResizePalette = 0x0139,
  kDibCreatePatternBrush = 0x0142,
  kSetLayout = 0x0149,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetTextJustification = 0x020A,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kOffsetWindowOrg = 0x020F,
  kOffsetViewportOrg = 0x0211,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kOffsetClipRgn = 0x0220,
  kFillRegion = 0x0228,
  kSetMapperFlags = 0x0231,
  kSelectPalette = 0x0234,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412,
  kExcludeClipRect = 0x0415,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kFloodFill = 0x0419,
  kFrameRegion = 0x0429,
  kAnimatePalette = 0x0436,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kExtFloodFill = 0x0548,
  kRoundRect = 0x061C,
  kPatBlt = 0x061D,
  kEscape = 0x0626,
  kCreateRegion = 0x06FF,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kBitBlt = 0x0922,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kStretchBlt = 0x0B23,
  kDibStretchBlt = 0x0B41,
  kSetDibToDev = 0x0D33,
  kStretchDib = 0x0F43,
};

// One record's parameters (the words after the size and function).
class Params {
 public:
  // The buffer is not copied, so it must outlive this Params.
  Params(const char* data, int bytes) : data_(data), bytes_(bytes) {}

  int words() const { return bytes_ / 2; }
  // True when the record holds at least that many whole words; an odd trailing byte does not
  // count.
  bool has(int words) const { return words <= this->words(); }
  uint16_t u16(int word) const {
    if (word < 0 || word >= words()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data_) + 2 * word;
    return uint16_t(p[0] | (p[1] << 8));
  }
  int16_t s16(int word) const { return int16_t(u16(word)); }
  // The low word comes first: words 0x5678 then 0x1234 give 0x12345678.
  uint32_t u32(int word) const { return uint32_t(u16(word)) | (uint32_t(u16(word + 1)) << 16); }
  // A COLORREF at `word`: red, green, blue bytes. Palette indexes (flag 1) draw black.
  QColor color(int word) const {
    const uint32_t v = u32(word);
    if ((v >> 24) == 0x01) return Qt::black;
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
  }
  // The bytes from `word` to the end of the record.
  QByteArray bytesFrom(int word) const {
    if (word < 0 || 2 * word >= bytes_) return {};
    // fromRawData does not copy, so the returned array must not outlive the buffer the record
    // points into.
    return QByteArray::fromRawData(data_ + 2 * word, bytes_ - 2 * word);
  }

 private:
  const char* data_;
  int bytes_;
};

}  // namespace metafile
