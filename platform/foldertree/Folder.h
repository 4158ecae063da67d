#pragma once
// A folder the user chose in the folder tree.
#include <QMetaType>
#include <QString>

namespace foldertree {

struct Folder {
  QString path;         // absolute, no trailing '/' (except "/")
  QString displayName;  // as the tree shows it: "Home", "File System" or the folder's name

  // Reads the folder anew from disk; false when it is gone or not a folder any more.
  bool refresh() const;
};

}  // namespace foldertree

Q_DECLARE_METATYPE(foldertree::Folder)
