/*
 * Checks that the stored path still names an existing folder; an empty path counts as gone.
 */
#include "platform/foldertree/Folder.h"

#include <QFileInfo>

namespace foldertree {

bool Folder::refresh() const {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return info.exists() && info.isDir();
}

}  // namespace foldertree
