#pragma once
// Keyed icons, as VB's ImageList: images by 1-based index or by key.
#include <QIcon>
#include <QSize>
#include <QString>
#include <vector>

namespace forms {

class ImageList {
 public:
  explicit ImageList(QSize imageSize = QSize(16, 16)) : imageSize_(imageSize) {}

  // Adds an image; returns its index. A key that is already there raises 35602.
  int add(const QString& key, const QIcon& icon);
  // Raises 35601 "Element not found" for a missing key or index.
  QIcon icon(const QString& key) const;
  QIcon icon(int index) const;
  bool contains(const QString& key) const;
  int count() const { return int(images_.size()); }
  void clear() { images_.clear(); }
  QSize imageSize() const { return imageSize_; }

 private:
  struct Image {
    QString key;
    QIcon icon;
  };
  std::vector<Image> images_;
  QSize imageSize_;
};

}  // namespace forms
