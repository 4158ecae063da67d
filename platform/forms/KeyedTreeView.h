#pragma once
// A tree of nodes found by key or by 1-based index (insertion order, compacted on removal), with
// image keys from an ImageList, as VB programs walk it: child, next sibling, parent, selection.
// Keys are case-sensitive; a node may have no key.
#include <QHash>
#include <QTreeWidget>
#include <vector>

namespace forms {

class ImageList;

class KeyedTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  using Node = QTreeWidgetItem;

  explicit KeyedTreeView(QWidget* parent = nullptr);

  void setImageList(const ImageList* images) { images_ = images; }

  // Adds a node under `parentKey` ("" for the top level). Raises 35602 for a key already in use,
  // 35601 for a missing parent or an image key the image list does not hold.
  Node* add(const QString& parentKey, const QString& key, const QString& text, const QString& image = {},
            const QString& expandedImage = {});
  // Raise 35601 "Element not found".
  Node* node(const QString& key) const;
  Node* node(int index) const;
  bool contains(const QString& key) const { return byKey_.contains(key); }
  int count() const { return int(order_.size()); }
  // Removes a node and everything below it.
  void remove(const QString& key);
  void clearNodes();

  static QString key(const Node* node);
  static QString imageKey(const Node* node);
  static QString expandedImageKey(const Node* node);
  void setImage(Node* node, const QString& image);
  void setExpandedImage(Node* node, const QString& image);
  int index(const Node* node) const;  // 1-based, 0 for a node not in this tree

  // Walks: nullptr at the end.
  static Node* child(const Node* node);
  static Node* next(const Node* node);
  static Node* parentNode(const Node* node) { return node ? node->parent() : nullptr; }

  Node* selectedNode() const;
  void setSelectedNode(Node* node);

 signals:
  void nodeClick(QTreeWidgetItem* node);

 private:
  void refreshIcon(Node* node);
  void forget(Node* node);

  const ImageList* images_ = nullptr;
  std::vector<Node*> order_;
  QHash<QString, Node*> byKey_;
};

}  // namespace forms
