#pragma once
// The remote folder tree as the log-on loads it, depth first: every folder's sub-folders are
// added, then each is loaded in turn. Runs on the window's worker thread and gives back the nodes
// to add, in order, so the window adds the whole tree at once.
//
// The load ends on any server: a folder already listed (the same server id, or a listing that
// repeats one of its ancestors', as links back to "." or ".." give) is shown but not descended
// into, and the number of folders is bounded.
#include <QString>
#include <atomic>
#include <vector>

namespace wharfling {

class RemoteFolders;

struct TreeNodeToAdd {
  QString parentKey;
  QString key;
  QString text;
  QString image;
};

struct FolderTreeLoad {
  std::vector<TreeNodeToAdd> nodes;
  int lostFolders = 0;  // folders that could not be listed
  bool cut = false;     // the folder limit was reached
};

struct FolderTreeLimits {
  int maxDepth = 40;
  int maxFolders = 5000;
};

// `serverText` is the server box's text: a folder of that name gets the "root" image. `listed`
// counts the folders listed so far (read by the window for its progress); `stop` ends the load.
FolderTreeLoad LoadFolderTree(const RemoteFolders& remote, const QString& rootKey, const QString& serverText,
                              const FolderTreeLimits& limits, std::atomic<int>& listed,
                              const std::atomic<bool>& stop);

}  // namespace wharfling
