#include "platform/com/Picture.h"

#include <atomic>

#include "platform/com/Error.h"

namespace com {
namespace {
std::atomic<int32_t> nextHandle{0x1000};
}

Picture::Picture(QImage image) : image_(std::move(image)), handle_(nextHandle.fetch_add(4)) {}

std::shared_ptr<Picture> Picture::load(const QString& path) {
  QImage image(path);
  if (image.isNull()) return nullptr;
  auto p = std::make_shared<Picture>(std::move(image));
  p->source_ = path;
  return p;
}

std::shared_ptr<Picture> Picture::from(const Variant& v) {
  if (v.type() != Variant::Type::Object) return nullptr;
  return std::dynamic_pointer_cast<Picture>(v.object());
}

std::shared_ptr<Picture> pictureArgument(const Variant& v, const QString& source) {
  if (v.isEmpty()) return nullptr;
  if (v.type() != Variant::Type::Object) raise(err::kTypeMismatch, source);
  if (!v.object()) return nullptr;  // Nothing
  auto picture = Picture::from(v);
  if (!picture) raise(err::kTypeMismatch, source);
  return picture;
}

Variant Picture::invoke(DispId id, Invoke kind, Args& args) {
  if (kind != Invoke::Get) raise(err::kNoSuchMember);
  switch (id) {
    case kHandle: return handle_;
    // HIMETRIC, as the picture object reports its size.
    case kWidth: return static_cast<int32_t>(image_.width() * 2540 / 96);
    case kHeight: return static_cast<int32_t>(image_.height() * 2540 / 96);
    case kType: return static_cast<int32_t>(image_.isNull() ? 0 : 1);
    default: raise(err::kNoSuchMember);
  }
}

const TypeInfo& Picture::typeInfo() const {
  static const TypeInfo info{QStringLiteral("stdole"), QStringLiteral("StdPicture"), QStringLiteral("Picture"),
                             {{QStringLiteral("Handle"), kHandle, int(Invoke::Get), {}, {}},
                              {QStringLiteral("Type"), kType, int(Invoke::Get), {}, {}},
                              {QStringLiteral("Width"), kWidth, int(Invoke::Get), {}, {}},
                              {QStringLiteral("Height"), kHeight, int(Invoke::Get), {}, {}}},
                             {}};
  return info;
}

}  // namespace com
