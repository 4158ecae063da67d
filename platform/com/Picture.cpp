/*
 * Reads pictures by their leading bytes and hands each kind to a Qt image reader, or to the
 * metafile renderer for metafiles. It records the format, the size in hundredths of a millimetre,
 * the original bytes and the source. load streams bitmap files straight into a reader and sends
 * every other file through fromData. save writes the kept bytes back unchanged, or encodes the
 * image as BMP when there are none. invoke exposes four read-only members.
 */
#include "platform/com/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/com/Error.h"
#include "platform/metafile/Metafile.h"

namespace com {
namespace {
// Each new Picture takes the current value and advances it by 4, so handles differ within one
// process.
std::atomic<int32_t> nextHandle{0x1000};

// Larger files are refused before they are read (no picture of the kinds above comes near).
constexpr qint64 kMaxFileBytes = 512LL << 20;

// For example, 96 pixels give exactly 2540, and 100 pixels give 2645.83, rounded to 2646.
int32_t himetric(int pixels) { return int32_t(std::lround(pixels * 2540.0 / 96.0)); }

QSize himetricOf(const QImage& image) {
  return image.isNull() ? QSize(0, 0) : QSize(himetric(image.width()), himetric(image.height()));
}

// The first image of a file through Qt's reader for `format` ("" lets Qt guess).
QImage decode(const QByteArray& data, const char* format) {
  // QBuffer needs a non-const array; Qt's implicit sharing makes this copy cheap because the
  // buffer only reads it.
  QByteArray copy = data;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // With auto-transform off, orientation metadata is not applied, so the image keeps its stored
  // orientation.
  reader.setAutoTransform(false);
  return reader.read();
}
}  // namespace

Picture::Picture(QImage image)
    : image_(std::move(image)), handle_(nextHandle.fetch_add(4)), himetric_(himetricOf(image_)) {}

Picture::Format Picture::sniff(const QByteArray& d) {
  // Data shorter than a signature never matches it.
  auto starts = [&](const char* magic, int n) { return d.size() >= n && std::memcmp(d.constData(), magic, size_t(n)) == 0; };
  if (starts("BM", 2)) return Format::Bitmap;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return Format::Gif;
  if (starts("\xFF\xD8\xFF", 3)) return Format::Jpeg;
  if (starts("\xD7\xCD\xC6\x9A", 4)) return Format::Metafile;
  if (starts("\0\0\1\0", 4)) return Format::Icon;
  if (starts("\0\0\2\0", 4)) return Format::Cursor;
  // PNG is recognised here but left to Qt's guessing reader.
  if (starts("\x89PNG", 4)) return Format::Other;
  return Format::Unknown;
}

std::shared_ptr<Picture> Picture::fromData(const QByteArray& data, const QString& source) {
  const Format format = sniff(data);
  QImage image;
  QSize size;
  switch (format) {
    case Format::Metafile: {
      const auto header = metafile::readHeader(data);
      // A metafile whose header cannot be read yields null before any rendering.
      if (!header) return nullptr;
      image = metafile::render(data);
      // The size comes from the placeable header, not from the rendered image.
      size = header->himetric;
      break;
    }
    case Format::Icon:
    case Format::Cursor:
      // Qt's icon reader takes cursors too; the first image is the one the picture shows.
      image = decode(data, "ico");
      break;
    case Format::Bitmap: image = decode(data, "bmp"); break;
    case Format::Gif: image = decode(data, "gif"); break;
    case Format::Jpeg: image = decode(data, "jpeg"); break;
    case Format::Other: image = decode(data, ""); break;
    case Format::Unknown:
      // Resources and files of kinds the readers know by more than their first bytes.
      image = decode(data, "");
      break;
  }
  if (image.isNull()) return nullptr;
  auto p = std::make_shared<Picture>(std::move(image));
  // Unknown is stored as Other, so a picture made by fromData never reports Unknown; type() then
  // reports it as a bitmap.
  p->format_ = format == Format::Unknown ? Format::Other : format;
  // For non-metafiles, size stays a default, invalid QSize, so the pixel-derived size from the
  // constructor is kept.
  if (size.isValid()) p->himetric_ = size;
  // The bytes are kept for every format read here, so save writes them back unchanged.
  p->data_ = data;
  p->source_ = source;
  return p;
}

std::shared_ptr<Picture> Picture::load(const QString& path) {
  QFile f(path);
  // A file that cannot be opened, or is larger than the limit, yields null before anything is
  // read.
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes) return nullptr;
  // peek does not advance the file, so the reader still starts at the first byte.
  if (sniff(f.peek(2)) == Format::Bitmap) {
    // A bitmap is saved as a bitmap again, losing nothing: decode it straight from the file
    // without keeping a second copy of a large scan in memory.
    QImageReader reader(&f, "bmp");
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    auto p = std::make_shared<Picture>(std::move(image));
    // data_ stays empty and format_ keeps its Bitmap default, so save re-encodes the image as BMP.
    p->source_ = path;
    return p;
  }
  return fromData(f.readAll(), path);
}

int32_t Picture::type() const {
  // A Picture constructed from a null QImage reports None.
  if (image_.isNull()) return vbPicTypeNone;
  switch (format_) {
    case Format::Metafile: return vbPicTypeMetafile;
    case Format::Icon:
    case Format::Cursor: return vbPicTypeIcon;
    default: return vbPicTypeBitmap;
  }
}

bool Picture::save(const QString& path) const {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (!data_.isEmpty()) {
    // An uncommitted QSaveFile leaves any existing file at path untouched.
    if (f.write(data_) != data_.size()) return false;
  } else if (image_.isNull() || !image_.save(&f, "BMP")) {
    f.cancelWriting();
    return false;
  }
  // The target file is replaced only here.
  return f.commit();
}

std::shared_ptr<Picture> Picture::from(const Variant& v) {
  if (v.type() != Variant::Type::Object) return nullptr;
  return std::dynamic_pointer_cast<Picture>(v.object());
}

std::shared_ptr<Picture> pictureArgument(const Variant& v, const QString& source) {
  // Empty gives null; a non-object raises 13; Nothing gives null; an object that is not a Picture
  // raises 13.
  if (v.isEmpty()) return nullptr;
  if (v.type() != Variant::Type::Object) raise(err::kTypeMismatch, source);
  if (!v.object()) return nullptr;  // Nothing
  auto picture = Picture::from(v);
  if (!picture) raise(err::kTypeMismatch, source);
  return picture;
}

Variant Picture::invoke(DispId id, Invoke kind, Args& args) {
  // Every kind except Get, including a plain method call, raises 438.
  if (kind != Invoke::Get) raise(err::kNoSuchMember);
  switch (id) {
    case kHandle: return handle_;
    case kWidth: return himetricWidth();
    case kHeight: return himetricHeight();
    case kType: return type();
    default: raise(err::kNoSuchMember);
  }
}

const TypeInfo& Picture::typeInfo() const {
  // The function-local static is built once, on the first call.
  static const TypeInfo info{QStringLiteral("stdole"), QStringLiteral("StdPicture"), QStringLiteral("Picture"),
                             {{QStringLiteral("Handle"), kHandle, int(Invoke::Get), {}, {}},
                              {QStringLiteral("Type"), kType, int(Invoke::Get), {}, {}},
                              {QStringLiteral("Width"), kWidth, int(Invoke::Get), {}, {}},
                              {QStringLiteral("Height"), kHeight, int(Invoke::Get), {}, {}}},
                             {}};
  return info;
}

}  // namespace com
