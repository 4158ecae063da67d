/*
 * Walks the remote tree depth first from the root key, listing each folder through RemoteFolders.
 * Every folder in a listing gets a node. Only folders that pass the duplicate checks are queued,
 * and the queued ones are descended into after the whole listing has been scanned, so each
 * folder's children appear together. The loader shares the listed counter and the stop flag with
 * its caller. It keeps two private sets: server ids already seen, and the signatures of the
 * folders on the current path.
 */
#include "programs/wharfling/FolderTreeLoad.h"

#include <QStringList>
#include <set>

#include "programs/wharfling/RemoteFolders.h"

namespace wharfling {
namespace {

// A listing's fingerprint: a link back to a folder lists exactly what that folder lists.
QString signatureOf(const FTPitem& items) {
  // Lines are sorted, so two listings of the same entries in a different order give the same
  // signature.
  QStringList lines;
  for (const Class1* e : items.NewEnum())
    lines << QStringLiteral("%1|%2|%3|%4").arg(e->FileName).arg(e->Attrib).arg(e->Size).arg(e->Modified.toString(Qt::ISODate));
  lines.sort();
  return lines.join(u'\n');
}

class Loader {
 public:
  Loader(const RemoteFolders& remote, const QString& serverText, const FolderTreeLimits& limits,
         std::atomic<int>& listed, const std::atomic<bool>& stop)
      : remote_(remote), serverText_(serverText), limits_(limits), listed_(listed), stop_(stop) {}

  void load(const QString& key, int depth) {
    if (stop_) return;
    FTPitem items;
    FtpFailure failure;
    if (!remote_.ListFolder(key, items, &failure)) {
      // A cancelled listing ends this branch without counting it as lost. Any other failure adds
      // one to lostFolders.
      if (failure.error != inet::ERROR_INTERNET_OPERATION_CANCELLED) ++result.lostFolders;
      return;
    }
    ++listed_;
    // A folder at maxDepth is listed and counted, but its sub-folders are not added. For example,
    // with maxDepth 40, the folders at depth 40 show up only as their parent's children.
    if (depth >= limits_.maxDepth) return;
    const QString signature = signatureOf(items);
    // An empty listing is never treated as a link back up. A non-empty listing equal to an
    // ancestor's adds no children.
    if (!items.NewEnum().empty() && ancestors_.count(signature)) return;  // a link back up
    std::vector<QString> toLoad;
    for (const Class1* entry : items.NewEnum()) {
      if (!entry->isFolder()) continue;
      // Once maxFolders nodes exist, cut is set. The checks on cut then stop every pending load,
      // including the load of any ancestor.
      if (int(result.nodes.size()) >= limits_.maxFolders) {
        result.cut = true;
        break;
      }
      // A folder whose name equals the server box's text gets the "root" image. Any other folder
      // gets the icon its listing gave it.
      const QString image = entry->FileName == serverText_ ? QStringLiteral("root") : entry->Icon;
      const QString child = key + u'/' + entry->FileName;
      result.nodes.push_back({key, child, entry->FileName, image});
      // The server's id says when two names lead to one folder.
      if (!entry->Unique.isEmpty() && !uniques_.insert(entry->Unique).second) continue;
      // An entry with an empty name is shown but never listed.
      if (!entry->FileName.isEmpty()) toLoad.push_back(child);
    }
    ancestors_.insert(signature);
    for (const QString& child : toLoad) {
      if (result.cut || stop_) break;
      load(child, depth + 1);
    }
    // erase(find) removes one copy only, so an ancestor further up with the same signature stays
    // in the multiset.
    ancestors_.erase(ancestors_.find(signature));
  }

  FolderTreeLoad result;

 private:
  const RemoteFolders& remote_;
  QString serverText_;
  FolderTreeLimits limits_;
  std::atomic<int>& listed_;
  const std::atomic<bool>& stop_;
  std::set<QString> uniques_;
  std::multiset<QString> ancestors_;
};

}  // namespace

FolderTreeLoad LoadFolderTree(const RemoteFolders& remote, const QString& rootKey, const QString& serverText,
                              const FolderTreeLimits& limits, std::atomic<int>& listed,
                              const std::atomic<bool>& stop) {
  Loader loader(remote, serverText, limits, listed, stop);
  loader.load(rootKey, 0);
  return std::move(loader.result);
}

}  // namespace wharfling
