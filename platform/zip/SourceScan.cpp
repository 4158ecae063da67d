/*
 * Expands zip's name arguments into archive items. scanSources handles each pattern in one of
 * three ways: with recursion 2 it walks the whole root and tests every relative path with fnmatch,
 * with a wildcard it globs under the root, otherwise it looks the name up directly. All three feed
 * one Scanner, which lstats, walks folders when asked, applies the folder, junk-path and date
 * options and drops paths already taken; a pattern that adds no new item, including one whose
 * items an earlier pattern took, is reported unmatched.
 */
#include "platform/zip/SourceScan.h"

#include <dirent.h>
#include <fnmatch.h>
#include <glob.h>

#include <algorithm>
#include <ctime>
#include <set>

namespace ziplib {

namespace {

bool hasWildcard(const std::string& s) { return s.find_first_of("*?[") != std::string::npos; }

bool isHiddenName(const std::string& name) { return !name.empty() && name[0] == '.'; }

// "a/.b/c" counts as hidden because of .b; every slash-separated part is checked.
bool hasHiddenPart(const std::string& path) {
  size_t start = 0;
  while (start < path.size()) {
    const size_t end = path.find('/', start);
    if (isHiddenName(path.substr(start, end - start))) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// An empty folder joins to the bare name, so items at the root carry no leading slash.
std::string join(const std::string& a, const std::string& b) { return a.empty() ? b : a + '/' + b; }

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// -t / -tt: "mmddyyyy" (or "yyyy-mm-dd") as local midnight.
bool parseDate(const std::string& text, time_t& out) {
  struct tm tm {};
  int y = 0, m = 0, d = 0;
  // "12312023" reads as month 12, day 31, year 2023; other text must parse as year-month-day, and
  // tm_isdst -1 lets mktime choose daylight time.
  if (text.size() == 8 && std::all_of(text.begin(), text.end(), ::isdigit)) {
    m = std::stoi(text.substr(0, 2));
    d = std::stoi(text.substr(2, 2));
    y = std::stoi(text.substr(4, 4));
  } else if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3) {
    return false;
  }
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_isdst = -1;
  out = mktime(&tm);
  return out != time_t(-1);
}

class Scanner {
 public:
  Scanner(const std::string& root, const ZipOptions& options, dev_t skipDevice, ino_t skipInode)
      : root_(root), options_(options), skipDevice_(skipDevice), skipInode_(skipInode) {
    time_t date = 0;
    // A date that fails to parse leaves hasDate_ false, so neither date option filters anything.
    if ((options.includeDate || options.excludeDate) && parseDate(options.date, date)) {
      dateLimit_ = date;
      hasDate_ = true;
    }
  }

  // Sorted names in a folder (relative path), without "." and "..".
  std::vector<std::string> list(const std::string& folder) const {
    std::vector<std::string> names;
    DIR* dir = opendir(full(folder).c_str());
    if (!dir) return names;
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

  bool statItem(const std::string& path, struct stat& st) const { return lstat(full(path).c_str(), &st) == 0; }

  // Adds one item; folders are walked when walk is set. pattern (recursion 2) filters by path.
  void take(const std::string& path, const struct stat& st, bool walk, const std::string* pattern) {
    // Only non-folders are compared with the archive's device and inode.
    if (st.st_dev == skipDevice_ && st.st_ino == skipInode_ && !S_ISDIR(st.st_mode)) return;
    const bool isDir = S_ISDIR(st.st_mode);
    const bool matches = !pattern || fnmatch(pattern->c_str(), path.c_str(), 0) == 0;
    if (matches) add(path, st, isDir);
    // A folder is walked whether or not it matched the pattern, so with recursion 2 deeper paths
    // can still match.
    if (isDir && walk) {
      for (const std::string& name : list(path)) {
        if (isHiddenName(name) && !options_.systemHidden) continue;
        struct stat child {};
        if (statItem(join(path, name), child)) take(join(path, name), child, true, pattern);
      }
    }
  }

  void add(const std::string& path, const struct stat& st, bool isDir) {
    // Leaving out a folder's own entry does not stop take from walking it afterwards.
    if (isDir && (options_.noDirEntries || options_.junkDir)) return;
    if (!isDir && hasDate_) {
      // With the limit at local midnight, includeDate keeps files modified at or after it and
      // excludeDate keeps only those before it.
      if (options_.includeDate && st.st_mtime < dateLimit_) return;
      if (options_.excludeDate && st.st_mtime >= dateLimit_) return;
    }
    std::string name = options_.junkDir ? baseName(path) : path;
    if (isDir) name += '/';
    // seen_ is keyed by the path read, so a file met through two patterns or walks is added once.
    if (!seen_.insert(path).second) return;
    result.items.push_back({path, name, st});
  }

  std::string full(const std::string& path) const { return path.empty() ? root_ : root_ + '/' + path; }

  SourceScan result;

 private:
  std::string root_;
  const ZipOptions& options_;
  dev_t skipDevice_;
  ino_t skipInode_;
  time_t dateLimit_ = 0;
  bool hasDate_ = false;
  std::set<std::string> seen_;
};

// "././docs//" becomes "docs"; a lone "./" becomes ".".
std::string trimmedPattern(std::string p) {
  while (p.size() > 2 && p.compare(0, 2, "./") == 0) p.erase(0, 2);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

SourceScan scanSources(const std::string& root, const std::vector<std::string>& patterns,
                       const ZipOptions& options, dev_t skipDevice, ino_t skipInode) {
  Scanner scanner(root, options, skipDevice, skipInode);
  for (const std::string& raw : patterns) {
    const std::string pattern = trimmedPattern(raw);
    const size_t before = scanner.result.items.size();
    if (options.recurse == 2) {
      // -R: the pattern is tried on every path below the root.
      for (const std::string& name : scanner.list("")) {
        if (isHiddenName(name) && !options.systemHidden) continue;
        struct stat st {};
        if (scanner.statItem(name, st)) scanner.take(name, st, true, &pattern);
      }
    } else if (hasWildcard(pattern)) {
      glob_t g{};
      const std::string prefix = root + '/';
      // GLOB_PERIOD lets wildcards match names starting with a dot; the root prefix is cut off
      // each result to get a relative path.
      if (glob((prefix + pattern).c_str(), options.systemHidden ? GLOB_PERIOD : 0, nullptr, &g) == 0) {
        for (size_t i = 0; i < g.gl_pathc; ++i) {
          const std::string path = std::string(g.gl_pathv[i]).substr(prefix.size());
          const std::string name = baseName(path);
          if (name == "." || name == "..") continue;
          // Without systemHidden even a pattern that spells out a dotted folder yields nothing.
          if (!options.systemHidden && hasHiddenPart(path)) continue;
          struct stat st {};
          if (scanner.statItem(path, st)) scanner.take(path, st, options.recurse == 1, nullptr);
        }
      }
      globfree(&g);
    } else {
      struct stat st {};
      // An empty pattern is not looked up and ends up unmatched.
      if (!pattern.empty() && scanner.statItem(pattern, st)) scanner.take(pattern, st, options.recurse == 1, nullptr);
    }
    if (scanner.result.items.size() == before) scanner.result.unmatched.push_back(raw);
  }
  return scanner.result;
}

}  // namespace ziplib
