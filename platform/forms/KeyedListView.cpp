/*
 * Extends QListWidget with a key-to-item hash. Each item keeps its key and both icon keys in user
 * roles, so its icon can be worked out again whenever the view or an image list changes.
 */
#include "platform/forms/KeyedListView.h"

#include "platform/forms/ImageList.h"
#include "platform/forms/KeyedErrors.h"

namespace forms {
namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;
constexpr int kSmallIconRole = Qt::UserRole + 3;
}  // namespace

KeyedListView::KeyedListView(QWidget* parent) : QListWidget(parent) { setView(lvwIcon); }

// lvwIcon gives icon mode flowing left to right. lvwSmallIcon lists left to right and wraps.
// lvwList runs top to bottom and wraps. lvwReport runs top to bottom without wrapping. Icons are
// sized from the active image list, or 32 or 16 pixels without one.
void KeyedListView::setView(int view) {
  view_ = view;
  const bool large = view == lvwIcon;
  setViewMode(large ? QListView::IconMode : QListView::ListMode);
  setFlow(view == lvwSmallIcon || large ? QListView::LeftToRight : QListView::TopToBottom);
  setWrapping(view != lvwReport);
  setResizeMode(QListView::Adjust);
  const ImageList* images = large ? large_ : small_;
  const QSize size = images ? images->imageSize() : (large ? QSize(32, 32) : QSize(16, 16));
  setIconSize(size);
  refreshIcons();
}

KeyedListView::Item* KeyedListView::add(const QString& key, const QString& text, const QString& icon,
                                        const QString& smallIcon) {
  // All checks come before the item is created, so a raise leaves the list unchanged.
  if (!key.isEmpty() && byKey_.contains(key)) raiseKeyNotUnique();
  // Icon keys are checked only against an image list that is set. With none set, any key is stored
  // and shows blank until a list holding it arrives.
  if (!icon.isEmpty() && large_ && !large_->contains(icon)) raiseElementNotFound();
  if (!smallIcon.isEmpty() && small_ && !small_->contains(smallIcon)) raiseElementNotFound();
  auto* item = new QListWidgetItem(text, this);
  item->setData(kKeyRole, key);
  item->setData(kIconRole, icon);
  item->setData(kSmallIconRole, smallIcon);
  if (!key.isEmpty()) byKey_.insert(key, item);
  refreshIcon(item);
  return item;
}

KeyedListView::Item* KeyedListView::item(const QString& key) const {
  const auto it = byKey_.constFind(key);
  // The empty-key test comes before the iterator is used, because unkeyed items are never in the
  // hash.
  if (key.isEmpty() || it == byKey_.constEnd()) raiseElementNotFound();
  return *it;
}

KeyedListView::Item* KeyedListView::item(int index) const {
  if (index < 1 || index > count()) raiseElementNotFound();
  return QListWidget::item(index - 1);
}

void KeyedListView::remove(const QString& key) {
  Item* found = item(key);
  // The hash entry goes before the delete so it never points at a freed item; deleting a
  // QListWidgetItem removes it from its list.
  byKey_.remove(key);
  delete found;
}

void KeyedListView::clearItems() {
  // QListWidget::clear deletes every item, so the hash is emptied with it.
  byKey_.clear();
  QListWidget::clear();
}

QString KeyedListView::key(const Item* item) { return item ? item->data(kKeyRole).toString() : QString(); }

KeyedListView::Item* KeyedListView::selectedItem() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void KeyedListView::refreshIcon(Item* item) {
  const bool large = view_ == lvwIcon;
  const ImageList* images = large ? large_ : small_;
  // In lvwIcon the large key and list apply; every other view uses the small ones. A key the list
  // lacks gives no icon.
  const QString k = item->data(large ? kIconRole : kSmallIconRole).toString();
  item->setIcon(images && !k.isEmpty() && images->contains(k) ? images->icon(k) : QIcon());
}

void KeyedListView::refreshIcons() {
  for (int i = 0; i < count(); ++i) refreshIcon(QListWidget::item(i));
}

}  // namespace forms
