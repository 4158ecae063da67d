/*
 * Extends QTreeWidget with a key hash and an order_ vector. The vector gives 1-based indexes in
 * the order nodes were added, not in tree order. Each node keeps its key, image key and
 * expanded-image key in roles of column 0. refreshIcon is connected to expand and collapse, so a
 * node's icon switches with its state. add, remove and clearNodes keep the vector and the hash in
 * step with the widget's items.
 */
#include "platform/forms/KeyedTreeView.h"

#include <algorithm>

#include "platform/forms/ImageList.h"
#include "platform/forms/KeyedErrors.h"

namespace forms {
namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kExpandedImageRole = Qt::UserRole + 3;
}  // namespace

KeyedTreeView::KeyedTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  connect(this, &QTreeWidget::itemExpanded, this, &KeyedTreeView::refreshIcon);
  connect(this, &QTreeWidget::itemCollapsed, this, &KeyedTreeView::refreshIcon);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit nodeClick(item); });
}

KeyedTreeView::Node* KeyedTreeView::add(const QString& parentKey, const QString& key, const QString& text,
                                        const QString& image, const QString& expandedImage) {
  // Checks run before the item exists, so a raise adds nothing. An unknown parent key raises 35601
  // through node().
  if (!key.isEmpty() && byKey_.contains(key)) raiseKeyNotUnique();
  Node* parentNode = parentKey.isEmpty() ? nullptr : node(parentKey);
  for (const QString& k : {image, expandedImage})
    if (!k.isEmpty() && images_ && !images_->contains(k)) raiseElementNotFound();
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, kKeyRole, key);
  item->setData(0, kImageRole, image);
  item->setData(0, kExpandedImageRole, expandedImage);
  if (parentNode)
    parentNode->addChild(item);
  else
    addTopLevelItem(item);
  // Indexes follow adding order. Add A and C at the top, then B under A: node(2) is C, even though
  // B is shown between them.
  order_.push_back(item);
  if (!key.isEmpty()) byKey_.insert(key, item);
  refreshIcon(item);
  return item;
}

KeyedTreeView::Node* KeyedTreeView::node(const QString& key) const {
  const auto it = byKey_.constFind(key);
  if (key.isEmpty() || it == byKey_.constEnd()) raiseElementNotFound();
  return *it;
}

KeyedTreeView::Node* KeyedTreeView::node(int index) const {
  if (index < 1 || index > count()) raiseElementNotFound();
  return order_[size_t(index - 1)];
}

void KeyedTreeView::forget(Node* item) {
  // Children are forgotten first, so the whole subtree leaves order_ and the hash before the
  // delete. Every later node's index drops by one for each node removed.
  for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
  order_.erase(std::remove(order_.begin(), order_.end(), item), order_.end());
  const QString k = key(item);
  if (!k.isEmpty()) byKey_.remove(k);
}

void KeyedTreeView::remove(const QString& key) {
  Node* item = node(key);
  forget(item);
  delete item;  // takes its children along
}

void KeyedTreeView::clearNodes() {
  order_.clear();
  byKey_.clear();
  QTreeWidget::clear();
}

QString KeyedTreeView::key(const Node* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }
QString KeyedTreeView::imageKey(const Node* node) { return node ? node->data(0, kImageRole).toString() : QString(); }
QString KeyedTreeView::expandedImageKey(const Node* node) {
  return node ? node->data(0, kExpandedImageRole).toString() : QString();
}

void KeyedTreeView::setImage(Node* node, const QString& image) {
  if (!image.isEmpty() && images_ && !images_->contains(image)) raiseElementNotFound();
  node->setData(0, kImageRole, image);
  refreshIcon(node);
}

void KeyedTreeView::setExpandedImage(Node* node, const QString& image) {
  if (!image.isEmpty() && images_ && !images_->contains(image)) raiseElementNotFound();
  node->setData(0, kExpandedImageRole, image);
  refreshIcon(node);
}

int KeyedTreeView::index(const Node* node) const {
  const auto it = std::find(order_.begin(), order_.end(), node);
  // Returns 0 for a node not in order_, such as one already removed.
  return it == order_.end() ? 0 : int(it - order_.begin()) + 1;
}

KeyedTreeView::Node* KeyedTreeView::child(const Node* node) {
  return node && node->childCount() > 0 ? node->child(0) : nullptr;
}

KeyedTreeView::Node* KeyedTreeView::next(const Node* node) {
  if (!node) return nullptr;
  if (QTreeWidgetItem* parent = node->parent()) {
    const int i = parent->indexOfChild(const_cast<Node*>(node));
    // Walks siblings only, under the same parent or at top level; the last sibling gives null.
    return i + 1 < parent->childCount() ? parent->child(i + 1) : nullptr;
  }
  QTreeWidget* tree = node->treeWidget();
  if (!tree) return nullptr;
  const int i = tree->indexOfTopLevelItem(const_cast<Node*>(node));
  return i + 1 < tree->topLevelItemCount() ? tree->topLevelItem(i + 1) : nullptr;
}

KeyedTreeView::Node* KeyedTreeView::selectedNode() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void KeyedTreeView::setSelectedNode(Node* node) {
  // Clearing first leaves at most this one node selected; a null node just clears the selection.
  clearSelection();
  if (!node) return;
  setCurrentItem(node);
  node->setSelected(true);
}

void KeyedTreeView::refreshIcon(Node* node) {
  if (!images_) return;
  QString k = imageKey(node);
  // An expanded node with no expanded image keeps its plain image. Without an image list, the icon
  // is left as it was.
  if (node->isExpanded() && !expandedImageKey(node).isEmpty()) k = expandedImageKey(node);
  node->setIcon(0, k.isEmpty() || !images_->contains(k) ? QIcon() : images_->icon(k));
}

}  // namespace forms
