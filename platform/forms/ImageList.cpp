/*
 * Holds icons in the order they were added, each with an optional key. A key can be looked up by
 * name or by 1-based position.
 */
#include "platform/forms/ImageList.h"

#include "platform/forms/KeyedErrors.h"

namespace forms {

int ImageList::add(const QString& key, const QIcon& icon) {
  // An empty key skips the uniqueness check, so any number of images may be unkeyed.
  if (!key.isEmpty() && contains(key)) raiseKeyNotUnique();
  images_.push_back(Image{key, icon});
  return count();
}

QIcon ImageList::icon(const QString& key) const {
  // An empty key never matches here, so it raises 35601 even when unkeyed images exist.
  for (const Image& image : images_)
    if (!key.isEmpty() && image.key == key) return image.icon;
  raiseElementNotFound();
}

QIcon ImageList::icon(int index) const {
  if (index < 1 || index > count()) raiseElementNotFound();
  return images_[size_t(index - 1)].icon;
}

bool ImageList::contains(const QString& key) const {
  for (const Image& image : images_)
    if (image.key == key) return true;
  return false;
}

}  // namespace forms
