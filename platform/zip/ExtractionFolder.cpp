/*
 * Turns archive entry names into path parts and resolves them only through directory descriptors
 * opened from the extraction root. safeName cleans a name, openParent walks its folders one openat
 * at a time refusing links, and linkStaysInside checks a link target against the same tree before
 * a link is made.
 */
#include "platform/zip/ExtractionFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ziplib {

SafeName safeName(const std::string& entryName) {
  SafeName result;
  result.droppedAbsolute = !entryName.empty() && entryName[0] == '/';
  size_t start = 0;
  // Running to size inclusive reads the part after the last slash, even when empty; a ".." is
  // dropped, not resolved, so "a/../b/" gives parts a and b.
  while (start <= entryName.size()) {
    size_t end = entryName.find('/', start);
    if (end == std::string::npos) end = entryName.size();
    const std::string part = entryName.substr(start, end - start);
    if (part == "..")
      result.droppedParent = true;
    else if (!part.empty() && part != ".")
      result.parts.push_back(part);
    start = end + 1;
  }
  return result;
}

bool ExtractionFolder::open(const std::string& path, std::string& error) {
  const std::string folder = path.empty() ? "." : path;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  root_.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root_.valid()) error = std::string("cannot open folder ") + folder + ": " + std::strerror(errno);
  return root_.valid();
}

Fd ExtractionFolder::openParent(const std::vector<std::string>& parts, bool create, std::string& error) const {
  // Duplicating the root lets current be replaced on the way down while root_ stays open; parts a,
  // b, c give the descriptor of a/b, and one or no parts give the root.
  Fd current(::dup(root_.get()));
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (create && ::mkdirat(current.get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
      error = "cannot create folder " + parts[i] + ": " + std::strerror(errno);
      return Fd();
    }
    // O_NOFOLLOW makes a link fail with ELOOP and a plain file with ENOTDIR.
    Fd next(::openat(current.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      error = errno == ELOOP || errno == ENOTDIR ? parts[i] + " is a link or not a folder"
                                                   : parts[i] + ": " + std::strerror(errno);
      return Fd();
    }
    current = std::move(next);
  }
  return current;
}

bool linkStaysInside(const ExtractionFolder& folder, const std::vector<std::string>& linkParts,
                     const std::string& target) {
  if (target.empty() || target[0] == '/') return false;
  // Link a/b/l to "../c" starts at a/b, moves to a, then checks a/c; "../../../x" runs out of
  // folders and fails.
  std::vector<std::string> path(linkParts.begin(), linkParts.end() - (linkParts.empty() ? 0 : 1));
  size_t start = 0;
  while (start <= target.size()) {
    size_t end = target.find('/', start);
    if (end == std::string::npos) end = target.size();
    const std::string part = target.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (path.empty()) return false;
      path.pop_back();
      continue;
    }
    path.push_back(part);
    // A link on the way could lead anywhere: refuse rather than resolve it.
    std::string joined;
    for (const std::string& p : path) joined += (joined.empty() ? "" : "/") + p;
    struct stat st {};
    if (::fstatat(folder.fd(), joined.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) return false;
  }
  return true;
}

}  // namespace ziplib
