#pragma once
// A picture object as controls and forms pass them around (VB's StdPicture).
#include <QIcon>
#include <QImage>
#include <memory>

#include "platform/com/Dispatch.h"

namespace com {

class Picture : public Dispatch {
 public:
  explicit Picture(QImage image);
  // A picture read from a file or a Qt resource; null when it cannot be read.
  static std::shared_ptr<Picture> load(const QString& path);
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
};

// A picture passed to a property: Empty or Nothing give null, anything but a picture raises
// "Type mismatch" with `source`.
std::shared_ptr<Picture> pictureArgument(const Variant& v, const QString& source);

}  // namespace com
