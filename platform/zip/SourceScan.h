#pragma once
// Chooses the files and folders an archive run takes, the way zip expands its names.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/zip/ZipLibrary.h"

namespace ziplib {

struct SourceItem {
  std::string path;         // relative to the root, for reading
  std::string archiveName;  // name in the archive ("sub/" for a folder)
  struct stat st {};        // lstat of the item
};

struct SourceScan {
  std::vector<SourceItem> items;
  std::vector<std::string> unmatched;  // names that matched nothing
};

// Patterns are matched in the root folder (recursion 0 and 1; a matched folder is walked
// with 1) or against every path below it (recursion 2, "*" spanning "/"). Names starting
// with "." are taken only with systemHidden. Symbolic links are taken as links, never
// followed. The item whose device and inode are skip (the archive itself) is left out.
SourceScan scanSources(const std::string& root, const std::vector<std::string>& patterns,
                       const ZipOptions& options, dev_t skipDevice, ino_t skipInode);

}  // namespace ziplib
