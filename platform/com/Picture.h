#pragma once
// A picture object as controls and forms pass them around (VB's StdPicture). Files are read by
// their content, not their name: bitmaps (.bmp, .dib), GIF, JPEG, placeable metafiles, icons and
// cursors; other kinds Qt reads (PNG resources) come in as bitmaps. Width and Height report the
// size in hundredths of a millimetre: pixels x 2540 / 96 rounded (the file's own resolution is
// not used), a metafile's from its placeable header, an icon's from its first image.
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <memory>

#include "platform/com/Dispatch.h"

namespace com {

class Picture : public Dispatch {
 public:
  // What the bytes of a picture file are.
  enum class Format { Unknown, Bitmap, Gif, Jpeg, Metafile, Icon, Cursor, Other };
  // The picture's Type as VB reports it.
  enum : int32_t { vbPicTypeNone = 0, vbPicTypeBitmap = 1, vbPicTypeMetafile = 2, vbPicTypeIcon = 3 };

  // A bitmap made in memory (a drawn logo, a pasted image).
  explicit Picture(QImage image);
  // A picture read from a file or a Qt resource; null when it cannot be read.
  static std::shared_ptr<Picture> load(const QString& path);
  // A picture from a file's bytes; null when they are no picture. `source` is kept as the source.
  static std::shared_ptr<Picture> fromData(const QByteArray& data, const QString& source = {});
  // The format the first bytes of a file announce (Unknown: none of the kinds above; Other: left
  // to Qt's readers).
  static Format sniff(const QByteArray& data);

  Format format() const { return format_; }
  int32_t type() const;
  // The size the picture reports, in hundredths of a millimetre.
  int32_t himetricWidth() const { return himetric_.width(); }
  int32_t himetricHeight() const { return himetric_.height(); }
  // The bytes the picture was read from (empty for a bitmap file and for one made in memory): a
  // metafile keeps its records, so it can be saved and drawn again at any size.
  const QByteArray& data() const { return data_; }
  // Writes the picture as VB's SavePicture does: bitmaps and pictures made in memory as a bitmap
  // (.bmp), the other kinds in the bytes they were read from. False when the file cannot be
  // written.
  bool save(const QString& path) const;
  // The picture a variant holds, or null (Nothing, or not a picture).
  static std::shared_ptr<Picture> from(const Variant& v);

  const QImage& image() const { return image_; }
  QIcon icon() const { return QIcon(QPixmap::fromImage(image_)); }
  // A number unique in this process, standing in for the picture's handle.
  int32_t handle() const { return handle_; }
  // The file the picture was loaded from, if any (kept so it can be saved by name).
  QString source() const { return source_; }

  enum : DispId { kHandle = 0, kWidth = 4, kHeight = 5, kType = 3 };
  Variant invoke(DispId id, Invoke kind, Args& args) override;
  const TypeInfo& typeInfo() const override;

 private:
  QImage image_;
  int32_t handle_;
  QString source_;
  Format format_ = Format::Bitmap;
  QSize himetric_;
  QByteArray data_;
};

// A picture passed to a property: Empty or Nothing give null, anything but a picture raises
// "Type mismatch" with `source`.
std::shared_ptr<Picture> pictureArgument(const Variant& v, const QString& source);

}  // namespace com
