#pragma once
// The local folder tree: "Home" and "File System" at the top, folders only (hidden ones too),
// each folder read when it is first opened. Choosing a folder, by the user or by chooseFolder(),
// emits folderChosen.
#include "platform/foldertree/Folder.h"

#include <QTreeView>

class QStandardItem;
class QStandardItemModel;

namespace foldertree {

class FolderTree : public QTreeView {
  Q_OBJECT
 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // Opens the tree down to the folder and makes it the chosen one; false when it is no folder.
  bool chooseFolder(const QString& path);
  // The chosen folder; empty path when none is.
  Folder currentFolder() const;
  // Reads every opened folder anew (folders made or removed since are shown as they are now).
  void refresh();

 signals:
  void folderChosen(const foldertree::Folder& folder);

 private:
  QStandardItem* addFolderItem(QStandardItem* parent, const QString& name, const QString& path);
  void load(QStandardItem* item);
  void reload(QStandardItem* item);
  QStandardItem* childNamed(QStandardItem* parent, const QString& name);
  Folder folderAt(const QModelIndex& index) const;

  QStandardItemModel* model_;
  QStandardItem* home_;
  QStandardItem* fileSystem_;
};

}  // namespace foldertree
