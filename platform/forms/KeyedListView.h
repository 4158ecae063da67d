#pragma once
// A list of items found by key or by 1-based index, with large and small icon keys and VB's views.
// Keys are case-sensitive; an item may have no key.
#include <QHash>
#include <QListWidget>

namespace forms {

class ImageList;

enum : int { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };

class KeyedListView : public QListWidget {
  Q_OBJECT
 public:
  using Item = QListWidgetItem;

  explicit KeyedListView(QWidget* parent = nullptr);

  void setIcons(const ImageList* large) { large_ = large; refreshIcons(); }
  void setSmallIcons(const ImageList* small) { small_ = small; refreshIcons(); }
  void setView(int view);
  int view() const { return view_; }

  // Raises 35602 for a key already in use, 35601 for an icon key the image lists do not hold.
  Item* add(const QString& key, const QString& text, const QString& icon = {}, const QString& smallIcon = {});
  // Raise 35601 "Element not found".
  Item* item(const QString& key) const;
  Item* item(int index) const;
  bool contains(const QString& key) const { return byKey_.contains(key); }
  void remove(const QString& key);
  void clearItems();

  static QString key(const Item* item);
  Item* selectedItem() const;

 private:
  void refreshIcon(Item* item);
  void refreshIcons();

  const ImageList* large_ = nullptr;
  const ImageList* small_ = nullptr;
  int view_ = lvwIcon;
  QHash<QString, Item*> byKey_;
};

}  // namespace forms
