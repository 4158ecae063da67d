// A DIB in a metafile record carries no file header: we put one in front and let Qt's BMP reader
// do the rest, so every depth and compression it knows works here too.
#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "platform/metafile/Metafile.h"

namespace metafile {

namespace {
constexpr int kFileHeaderSize = 14;
constexpr qint64 kMaxDibPixels = 8192LL * 8192LL;
}  // namespace

QImage decodeDib(const QByteArray& dib) {
  if (dib.size() < 12) return {};
  const auto* p = reinterpret_cast<const uchar*>(dib.constData());
  const uint32_t headerSize = qFromLittleEndian<uint32_t>(p);
  if (headerSize < 12 || headerSize > uint32_t(dib.size())) return {};
  qint64 width = 0, height = 0;
  uint32_t bitCount = 0, compression = 0, colorsUsed = 0;
  int entrySize = 4;
  if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, three-byte colours
    width = qFromLittleEndian<uint16_t>(p + 4);
    height = qFromLittleEndian<uint16_t>(p + 6);
    bitCount = qFromLittleEndian<uint16_t>(p + 10);
    entrySize = 3;
  } else {
    if (headerSize < 40) return {};
    width = qFromLittleEndian<int32_t>(p + 4);
    height = qFromLittleEndian<int32_t>(p + 8);
    bitCount = qFromLittleEndian<uint16_t>(p + 14);
    compression = qFromLittleEndian<uint32_t>(p + 16);
    colorsUsed = qFromLittleEndian<uint32_t>(p + 32);
  }
  if (width <= 0 || height == 0 || width * std::abs(height) > kMaxDibPixels) return {};
  qint64 colors = colorsUsed ? qint64(colorsUsed) : (bitCount <= 8 ? (1LL << bitCount) : 0);
  if (colors > 256) colors = 256;
  qint64 tableBytes = colors * entrySize;
  if (headerSize == 40 && (compression == 3 || compression == 6)) tableBytes += compression == 3 ? 12 : 16;
  const qint64 offBits = kFileHeaderSize + headerSize + tableBytes;
  if (offBits > kFileHeaderSize + dib.size()) return {};

  QByteArray file(kFileHeaderSize, '\0');
  auto* h = reinterpret_cast<uchar*>(file.data());
  h[0] = 'B';
  h[1] = 'M';
  qToLittleEndian<uint32_t>(uint32_t(kFileHeaderSize + dib.size()), h + 2);
  qToLittleEndian<uint32_t>(uint32_t(offBits), h + 10);
  file += dib;
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  return reader.read();
}

}  // namespace metafile
