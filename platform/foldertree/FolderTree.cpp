/*
 * Builds a lazily read folder tree on a QStandardItemModel, each item keeping its folder path and
 * a loaded flag in custom data roles. A new item gets a placeholder child so it can be opened;
 * opening it calls load, which reads the sub-folders once. reload brings an item's children in
 * line with the disk and recurses into children already read. chooseFolder walks the tree name by
 * name from the top item holding the path, and the current-item change emits folderChosen.
 */
#include "platform/foldertree/FolderTree.h"

#include <QDir>
#include <QFileIconProvider>
#include <QStandardItemModel>

namespace foldertree {
namespace {

// Placeholder children carry no data in this role, which is how reload and childNamed tell them
// apart from folders.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2;

QStringList subFolders(const QString& path) {
  // Only folders are listed, system ones included, sorted by name without regard to case.
  return QDir(path).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

// Makes the path absolute and drops a trailing '/', so the home path compares equal to what
// chooseFolder builds.
QString cleanPath(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), model_(new QStandardItemModel(this)) {
  setModel(model_);
  setHeaderHidden(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  home_ = addFolderItem(model_->invisibleRootItem(), tr("Home"), cleanPath(QDir::homePath()));
  fileSystem_ = addFolderItem(model_->invisibleRootItem(), tr("File System"), QStringLiteral("/"));
  home_->setIcon(QIcon::fromTheme(QStringLiteral("user-home"), home_->icon()));
  fileSystem_->setIcon(QFileIconProvider().icon(QFileIconProvider::Drive));
  // Folders are read on expansion; load returns at once for an item already read.
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { load(model_->itemFromIndex(index)); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid()) emit folderChosen(folderAt(current));
  });
}

QStandardItem* FolderTree::addFolderItem(QStandardItem* parent, const QString& name, const QString& path) {
  auto* item = new QStandardItem(QFileIconProvider().icon(QFileIconProvider::Folder), name);
  item->setData(path, kPathRole);
  item->setData(false, kLoadedRole);
  // A placeholder child makes the item openable; opening it reads the real sub-folders.
  item->appendRow(new QStandardItem);
  parent->appendRow(item);
  return item;
}

void FolderTree::load(QStandardItem* item) {
  if (!item || item->data(kLoadedRole).toBool()) return;
  reload(item);
}

void FolderTree::reload(QStandardItem* item) {
  const QString path = item->data(kPathRole).toString();
  const QStringList names = subFolders(path);
  // Keep items that still exist (and what is opened below them); drop the rest; add new ones.
  for (int row = item->rowCount() - 1; row >= 0; --row) {
    QStandardItem* child = item->child(row);
    // The placeholder has no path, so it goes with the first reading.
    if (!child->data(kPathRole).isValid() || !names.contains(child->text())) item->removeRow(row);
  }
  for (int i = 0; i < names.size(); ++i) {
    if (QStandardItem* existing = childNamed(item, names[i])) {
      // Only folders already read are walked again; unread ones keep their placeholder.
      if (existing->data(kLoadedRole).toBool()) reload(existing);
      continue;
    }
    // This avoids a double slash under the root: "/" plus "usr" gives "/usr".
    const QString childPath = path == QLatin1String("/") ? '/' + names[i] : path + '/' + names[i];
    addFolderItem(item, names[i], childPath);
    // Keep the listing order: move the new row to its place.
    QList<QStandardItem*> row = item->takeRow(item->rowCount() - 1);
    // Example: with children a and c and a listing of a, b and c, b is appended, taken out again
    // and put back at row 1, giving a, b, c.
    item->insertRow(std::min(i, item->rowCount()), row);
  }
  item->setData(true, kLoadedRole);
}

QStandardItem* FolderTree::childNamed(QStandardItem* parent, const QString& name) {
  for (int row = 0; row < parent->rowCount(); ++row) {
    QStandardItem* child = parent->child(row);
    if (child->data(kPathRole).isValid() && child->text() == name) return child;
  }
  return nullptr;
}

bool FolderTree::chooseFolder(const QString& path) {
  const QString target = cleanPath(path);
  if (!QFileInfo(target).isDir()) return false;
  const QString home = home_->data(kPathRole).toString();
  QStandardItem* item = fileSystem_;
  QString rest = target;
  // The added '/' keeps "/home/u2" out of home "/home/u". "/home/u/docs" leaves "/docs" to walk
  // from Home; other paths walk from File System, and "/" leaves no names.
  if (target == home || target.startsWith(home + '/')) {
    item = home_;
    rest = target.mid(home.size());
  }
  for (const QString& name : rest.split('/', Qt::SkipEmptyParts)) {
    load(item);
    expand(item->index());
    // A folder made after its parent was read is not found here until refresh().
    item = childNamed(item, name);
    if (!item) return false;
  }
  const QModelIndex index = item->index();
  scrollTo(index);
  // setCurrentIndex emits currentChanged only for a new index, so a repeated choice must emit
  // folderChosen itself.
  if (currentIndex() == index)
    emit folderChosen(folderAt(index));  // chosen again: the user expects the same answer
  else
    setCurrentIndex(index);
  return true;
}

Folder FolderTree::currentFolder() const { return folderAt(currentIndex()); }

Folder FolderTree::folderAt(const QModelIndex& index) const {
  const QStandardItem* item = model_->itemFromIndex(index);
  // An invalid index gives a Folder with an empty path.
  if (!item) return {};
  return {item->data(kPathRole).toString(), item->text()};
}

void FolderTree::refresh() {
  for (QStandardItem* top : {home_, fileSystem_})
    if (top->data(kLoadedRole).toBool()) reload(top);
}

}  // namespace foldertree
