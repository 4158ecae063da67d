/*
 * Runs one unzip call over libzip: UnzipRun opens the archive, reads each entry's stat, time and
 * Unix attributes, keeps those the include and exclude patterns select, and lists, tests or
 * extracts them in archive order. Extraction resolves every path through ExtractionFolder
 * descriptors, writes data under a new name or a temporary one and renames only after the data
 * read back whole, and defers links and folder modes and times until all entries are done, links
 * first. Problems go out as print lines, as notices to the caller, and as a result code holding
 * the largest code noted.
 */
#include "platform/zip/UnzipLibrary.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/zip/EntryTime.h"
#include "platform/zip/ExtractionFolder.h"
#include "platform/zip/Handles.h"
#include "platform/zip/Messages.h"

namespace ziplib {

namespace {

// One buffer of this size serves testing and writing; buffer_ is sized only when an entry's data
// is first read.
constexpr size_t kBufferSize = 256 * 1024;
constexpr int kPasswordTries = 3;

// mtime comes from the extended timestamp or the DOS time; mode is meaningful only when
// hasUnixMode is set.
struct Entry {
  zip_uint64_t index = 0;
  std::string name;
  zip_stat_t st{};
  time_t mtime = 0;
  bool isDir = false;
  bool isLink = false;
  bool hasUnixMode = false;
  mode_t mode = 0;
};

std::string methodText(zip_uint16_t method) {
  switch (method) {
    case ZIP_CM_STORE: return "Stored";
    case ZIP_CM_DEFLATE: return "Defl:N";
    case ZIP_CM_DEFLATE64: return "Def64";
    case ZIP_CM_BZIP2: return "BZip2";
    case ZIP_CM_LZMA: return "LZMA";
    case ZIP_CM_XZ: return "XZ";
    default: {
      char text[16];
      // An unknown method prints as three digits at least, so method 99 shows as "Unk:099".
      std::snprintf(text, sizeof text, "Unk:%03u", unsigned(method));
      return text;
    }
  }
}

// Takes at most count names and stops at the first empty one: count 3 with a, "", b gives only a;
// a count of zero or less gives none.
std::vector<std::string> firstNames(int count, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (int i = 0; i < count && size_t(i) < names.size() && !names[size_t(i)].empty(); ++i) out.push_back(names[size_t(i)]);
  return out;
}

std::string randomSuffix() {
  // Seeded once per process; each call draws six characters from the 36 letters and digits.
  static std::mt19937 generator{std::random_device{}()};
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(6, 'x');
  for (char& c : s) c = letters[generator() % (sizeof letters - 1)];
  return s;
}

// CRLF -> LF for text entries, across buffer boundaries.
class LineEnds {
 public:
  // A CR that ends one buffer is held in pendingCr_ until the next shows what follows: "a\r" then
  // "\nb" give "a" and "\nb", while "a\r" then "x" give "a" and "\rx"; a lone CR inside a buffer
  // is kept.
  std::string convert(const char* data, size_t size) {
    std::string out;
    out.reserve(size + 1);
    if (pendingCr_) {
      if (size == 0 || data[0] != '\n') out += '\r';
      pendingCr_ = false;
    }
    for (size_t i = 0; i < size; ++i) {
      if (data[i] == '\r') {
        if (i + 1 == size) {
          pendingCr_ = true;
          continue;
        }
        if (data[i + 1] == '\n') continue;
      }
      out += data[i];
    }
    return out;
  }
  // A CR still held when the data ends is written out as it was.
  std::string finish() {
    const bool cr = pendingCr_;
    pendingCr_ = false;
    return cr ? "\r" : "";
  }

 private:
  bool pendingCr_ = false;
};

// Loops over partial writes and retries EINTR; on false, errno is the one write left.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

class UnzipRun {
 public:
  UnzipRun(const UnzipOptions& o, const UnzipUserFunctions& f)
      : o_(o), f_(f), out_(f.print), writes_(!o.listOnly && !o.test) {}

  int run(const std::vector<std::string>& include, const std::vector<std::string>& exclude);

 private:
  // A folder or link recorded during the walk and finished after every entry has been handled.
  struct Deferred {
    std::string name;  // as the archive holds it
    std::vector<std::string> parts;
    std::string target;  // links only
    mode_t mode = 0;
    time_t mtime = 0;
  };

  bool readEntry(zip_uint64_t index, Entry& e);
  bool selected(const std::string& name, const std::vector<std::string>& include,
                const std::vector<std::string>& exclude, std::vector<bool>& used) const;
  // Progress lines print only at quiet 0, warnings and errors below quiet 2.
  void say(const std::string& text) const {
    if (o_.quiet == 0) out_.line(text);
  }
  void warn(const std::string& text) const {
    if (o_.quiet < 2) out_.line(text);
  }
  // result_ keeps the largest code noted, whatever order the codes arrive in.
  void note(int code) { result_ = std::max(result_, code); }
  void renamed(const std::string& name, const std::string& writtenAs, const std::string& reason) const {
    if (writes_ && f_.notice) f_.notice({EntryNotice::Renamed, name, writtenAs, reason});
  }
  void leftOut(const std::string& name, const std::string& reason) const {
    if (writes_ && f_.notice) f_.notice({EntryNotice::LeftOut, name, {}, reason});
  }
  void list(const Entry& e);
  ZipFileHandle openData(const Entry& e);
  void test(const Entry& e);
  void extract(const Entry& e);
  int parentFolder(const std::vector<std::string>& parts, std::string& error);
  bool mayReplace(int parentFd, const std::string& base, const std::string& shown, time_t entryTime, std::string& why,
                  bool& exists);
  void writeFile(const Entry& e, const std::vector<std::string>& parts, const std::string& shown);
  void finishFolders();
  void finishLinks();

  const UnzipOptions& o_;
  const UnzipUserFunctions& f_;
  Printer out_;
  const bool writes_;
  ZipHandle za_;
  ExtractionFolder folder_;
  int result_ = PK_OK;
  bool stopped_ = false;
  bool overwriteAll_ = false;
  bool overwriteNone_ = false;
  bool passwordRefused_ = false;
  std::string password_;
  std::vector<Deferred> folders_;
  std::vector<Deferred> links_;
  // Entries of one folder come together: its handle is kept for the next entry.
  std::vector<std::string> cachedParentParts_;
  Fd cachedParent_;
  std::vector<char> buffer_;
};

bool UnzipRun::readEntry(zip_uint64_t index, Entry& e) {
  zip_stat_init(&e.st);
  // An entry libzip cannot stat, or one without a name, is reported by the caller as unreadable.
  if (zip_stat_index(za_.get(), index, 0, &e.st) != 0 || !(e.st.valid & ZIP_STAT_NAME)) return false;
  e.index = index;
  e.name = e.st.name;
  e.mtime = entryModificationTime(za_.get(), index);
  e.isDir = !e.name.empty() && e.name.back() == '/';
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  // The upper 16 bits of the external attributes carry the Unix mode when the entry was made on
  // Unix; a zero upper half means no mode.
  if (zip_file_get_external_attributes(za_.get(), index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX &&
      (attributes >> 16) != 0) {
    e.hasUnixMode = true;
    e.mode = mode_t(attributes >> 16);
    // A name ending in a slash stays a folder even when its mode says link.
    e.isLink = S_ISLNK(e.mode) && !e.isDir;
    if (S_ISDIR(e.mode)) e.isDir = true;
  }
  return true;
}

bool UnzipRun::selected(const std::string& name, const std::vector<std::string>& include,
                        const std::vector<std::string>& exclude, std::vector<bool>& used) const {
  // Exclusions win outright; every include pattern that matches is marked used, not only the
  // first, so run can name the ones that matched nothing.
  const int flags = o_.caseSensitiveNames ? 0 : FNM_CASEFOLD;
  for (const std::string& x : exclude)
    if (fnmatch(x.c_str(), name.c_str(), flags) == 0) return false;
  if (include.empty()) return true;
  bool any = false;
  for (size_t i = 0; i < include.size(); ++i) {
    if (fnmatch(include[i].c_str(), name.c_str(), flags) == 0) {
      used[i] = true;
      any = true;
    }
  }
  return any;
}

void UnzipRun::list(const Entry& e) {
  if (!f_.message) return;
  EntryInfo info;
  info.name = e.name;
  info.size = e.st.size;
  info.packedSize = e.st.comp_size;
  // Sizes, saving, local date and time, method and CRC are filled from the stat; the encrypted
  // flag comes from the encryption method.
  info.factor = percentSaved(e.st.size, e.st.comp_size);
  struct tm tm {};
  localtime_r(&e.mtime, &tm);
  info.year = tm.tm_year + 1900;
  info.month = tm.tm_mon + 1;
  info.day = tm.tm_mday;
  info.hour = tm.tm_hour;
  info.minute = tm.tm_min;
  info.method = methodText(e.st.comp_method);
  info.crc = e.st.crc;
  info.flags = e.st.encryption_method != ZIP_EM_NONE ? kEncryptedFlag : 0;
  f_.message(info);
}

ZipFileHandle UnzipRun::openData(const Entry& e) {
  // An unencrypted entry is opened once; an unsupported method notes IZ_UNSUP, any other failure
  // PK_ERR, and both return the empty handle.
  if (e.st.encryption_method == ZIP_EM_NONE) {
    ZipFileHandle zf(zip_fopen_index(za_.get(), e.index, 0));
    if (!zf) {
      const int code = zip_error_code_zip(zip_get_error(za_.get()));
      if (code == ZIP_ER_COMPNOTSUPP || code == ZIP_ER_ENCRNOTSUPP) {
        warn("   skipping: " + e.name + "  unsupported compression method " + std::to_string(e.st.comp_method));
        leftOut(e.name, "unsupported compression method " + std::to_string(e.st.comp_method));
        note(IZ_UNSUP);
      } else {
        warn("  error:  cannot read " + e.name + ": " + zip_strerror(za_.get()));
        leftOut(e.name, std::string("cannot be read: ") + zip_strerror(za_.get()));
        note(PK_ERR);
      }
    }
    return zf;
  }
  // A password that worked for an earlier entry is tried first, without a prompt.
  if (!password_.empty()) {
    if (ZipFileHandle zf{zip_fopen_index_encrypted(za_.get(), e.index, 0, password_.c_str())}) return zf;
  }
  // Prompts happen only while a password callback exists and no earlier prompt was refused;
  // otherwise the entry goes straight to the incorrect-password report.
  for (int attempt = 0; attempt < kPasswordTries && !passwordRefused_ && f_.password; ++attempt) {
    char buffer[256] = {};
    const std::string prompt =
        attempt == 0 ? "[" + o_.zipFileName + "] " + e.name + " password: " : "password incorrect--reenter: ";
    // A nonzero reply or an empty password counts as a refusal and stops prompting for the rest of
    // the run.
    if (f_.password(buffer, int(sizeof buffer), prompt.c_str(), e.name.c_str()) != 0 || buffer[0] == '\0') {
      passwordRefused_ = true;
      break;
    }
    buffer[sizeof buffer - 1] = '\0';
    ZipFileHandle zf(zip_fopen_index_encrypted(za_.get(), e.index, 0, buffer));
    if (zf) {
      // Remembered so later encrypted entries open without asking again.
      password_ = buffer;
      return zf;
    }
    // After a failed try, an unsupported encryption ends the attempts, since no password would
    // help.
    if (zip_error_code_zip(zip_get_error(za_.get())) == ZIP_ER_ENCRNOTSUPP) {
      warn("   skipping: " + e.name + "  unsupported encryption");
      leftOut(e.name, "unsupported encryption");
      note(IZ_UNSUP);
      return nullptr;
    }
  }
  warn("   skipping: " + e.name + "  incorrect password");
  leftOut(e.name, "no or wrong password");
  note(IZ_BADPWD);
  return nullptr;
}

void UnzipRun::test(const Entry& e) {
  if (e.isDir) return;
  ZipFileHandle zf = openData(e);
  if (!zf) return;
  buffer_.resize(kBufferSize);
  zip_int64_t n = 0;
  // The data is read to its end and discarded; a negative read reports the failure, and ZIP_ER_CRC
  // separates a bad checksum from other damage.
  while ((n = zip_fread(zf.get(), buffer_.data(), buffer_.size())) > 0) {
  }
  if (n < 0) {
    const bool crc = zip_error_code_zip(zip_file_get_error(zf.get())) == ZIP_ER_CRC;
    warn("    testing: " + e.name + (crc ? "   bad CRC" : "   error: invalid compressed data"));
    note(PK_ERR);
  } else {
    say("    testing: " + e.name + "   OK");
  }
}

// The folder holding the last part (created as needed), shared by consecutive entries; -1 on error.
int UnzipRun::parentFolder(const std::vector<std::string>& parts, std::string& error) {
  // parts is never empty here: extract returns before writeFile when no usable part is left.
  const std::vector<std::string> folder(parts.begin(), parts.end() - 1);
  if (!cachedParent_.valid() || folder != cachedParentParts_) {
    // A failed open leaves the cache invalid, so the next entry tries the walk again.
    cachedParent_ = folder_.openParent(parts, true, error);
    cachedParentParts_ = folder;
  }
  return cachedParent_.valid() ? cachedParent_.get() : -1;
}

bool UnzipRun::mayReplace(int parentFd, const std::string& base, const std::string& shown, time_t entryTime,
                          std::string& why, bool& exists) {
  struct stat existing {};
  // exists tells writeFile whether the data can be written straight under its final name.
  exists = ::fstatat(parentFd, base.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists) return true;
  why = "the file in the folder is as new or newer";
  // With extractOnlyNewer, an existing file of time 200 keeps its place against an entry of time
  // 150 or 200.
  if (o_.extractOnlyNewer && existing.st_mtime >= entryTime) return false;
  why = "a file of that name was kept";
  if (overwriteAll_ || o_.overwrite) return true;
  if (overwriteNone_ || !o_.promptToOverwrite || !f_.replace) return false;
  // The callback gets a writable, zero-terminated copy of the shown name with 256 spare bytes.
  std::vector<char> name(shown.size() + 256, '\0');
  std::memcpy(name.data(), shown.data(), shown.size());
  switch (f_.replace(name.data(), unsigned(name.size()))) {
    case IDM_REPLACE_YES: return true;
    // "All" and "none" are remembered, so no later file in this run is asked about.
    case IDM_REPLACE_ALL: overwriteAll_ = true; return true;
    case IDM_REPLACE_NONE: overwriteNone_ = true; return false;
    default: return false;
  }
}

void UnzipRun::writeFile(const Entry& e, const std::vector<std::string>& parts, const std::string& shown) {
  std::string error;
  const int parent = parentFolder(parts, error);
  if (parent < 0) {
    warn("checkdir error:  " + error + "\n           unable to process " + e.name + ".");
    leftOut(e.name, error);
    note(PK_ERR);
    return;
  }
  const std::string& base = parts.back();
  std::string kept;
  bool exists = false;
  if (!mayReplace(parent, base, shown, e.mtime, kept, exists)) {
    // With extractOnlyNewer the skip prints nothing, but the caller still gets the notice.
    if (!o_.extractOnlyNewer) say("   skipping: " + shown);
    leftOut(e.name, kept);
    return;
  }
  if (e.isLink) {
    ZipFileHandle zf = openData(e);
    if (!zf) return;
    // The link target is the entry's data, cut at 4096 bytes; a short read leaves the link out,
    // and a good one waits for finishLinks.
    std::string target(size_t(std::min<zip_uint64_t>(e.st.size, 4096)), '\0');
    if (zip_fread(zf.get(), target.data(), target.size()) != zip_int64_t(target.size())) {
      warn("  error:  cannot read link " + e.name);
      leftOut(e.name, "the link cannot be read");
      note(PK_ERR);
      return;
    }
    links_.push_back({e.name, parts, target, e.mode, e.mtime});
    return;
  }
  ZipFileHandle zf = openData(e);
  if (!zf) return;

  // Write beside the final name and rename only when the data checked out, so a wrong
  // password or damaged data never leaves a broken file or destroys the old one. A new file
  // is written under its own name (one directory entry less per file) and removed on failure.
  std::string temp;
  Fd out;
  if (!exists) {
    temp = base;
    // O_EXCL with O_NOFOLLOW creates only a new regular file; if the name appeared meanwhile, the
    // temporary names below are used instead.
    out.reset(::openat(parent, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  }
  // direct records whether the data went under the final name, which decides below whether a
  // rename is needed.
  const bool direct = out.valid();
  for (int attempt = 0; attempt < 100 && !out.valid(); ++attempt) {
    // "report.txt" becomes something like ".report.txt.k3x9qa": at most 200 characters of the name
    // plus six random ones, tried up to 100 times while only EEXIST stands in the way.
    temp.assign(1, '.').append(base, 0, 200).append(1, '.').append(randomSuffix());
    out.reset(::openat(parent, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid() && errno != EEXIST) break;
  }
  if (!out.valid()) {
    const std::string why = std::strerror(errno);
    warn("error:  cannot create " + shown + "\n        " + why);
    leftOut(e.name, "cannot be created: " + why);
    note(PK_ERR);
    return;
  }
  // Closes the output, removes what was written (the temporary file, or the new file itself when
  // direct), prints and notes the code.
  auto discard = [&](int code, const std::string& text, const std::string& why) {
    out.reset();
    ::unlinkat(parent, temp.c_str(), 0);
    warn(text);
    leftOut(e.name, why);
    note(code);
  };

  buffer_.resize(kBufferSize);
  LineEnds lineEnds;
  bool convert = o_.convertLineEnds;
  bool first = true;
  zip_int64_t n = 0;
  while ((n = zip_fread(zf.get(), buffer_.data(), buffer_.size())) > 0) {
    // Whether to convert is decided once, from the first buffer: any zero byte there keeps the
    // whole entry binary.
    if (first && convert) convert = std::memchr(buffer_.data(), 0, size_t(n)) == nullptr;
    first = false;
    bool written = true;
    if (convert) {
      const std::string text = lineEnds.convert(buffer_.data(), size_t(n));
      written = writeAll(out.get(), text.data(), text.size());
    } else {
      written = writeAll(out.get(), buffer_.data(), size_t(n));
    }
    if (!written) {
      // A full disk or quota ends the whole run through stopped_; other write errors end only this
      // entry.
      const bool full = errno == ENOSPC || errno == EDQUOT;
      const std::string why = std::strerror(errno);
      discard(full ? PK_DISK : PK_ERR, "error:  write error (disk full?) " + shown + ": " + why, "write error: " + why);
      if (full) stopped_ = true;
      return;
    }
  }
  // A read error after some data was written still removes the partial file.
  if (n < 0) {
    const bool crc = zip_error_code_zip(zip_file_get_error(zf.get())) == ZIP_ER_CRC;
    discard(PK_ERR, shown + (crc ? ":  bad CRC" : ":  invalid compressed data"),
            crc ? "bad CRC: the data is damaged" : "invalid compressed data");
    return;
  }
  // A CR held back at the end of the data is written now.
  const std::string tail = lineEnds.finish();
  writeAll(out.get(), tail.data(), tail.size());
  // An entry's own permission bits, or 0666 less the process umask, read by setting and restoring
  // it: umask 022 gives 0644.
  const mode_t mode = e.hasUnixMode ? (e.mode & 0777) : (0666 & ~[] { const mode_t m = umask(0); umask(m); return m; }());
  ::fchmod(out.get(), mode);
  // Access and modification times both become the entry time, set before the descriptor closes.
  const struct timespec times[2] = {{e.mtime, 0}, {e.mtime, 0}};
  ::futimens(out.get(), times);
  // A failed close or rename is treated like failed data: the written file is removed.
  if (::close(out.release()) != 0 || (!direct && ::renameat(parent, temp.c_str(), parent, base.c_str()) != 0)) {
    const std::string why = std::strerror(errno);
    discard(PK_ERR, "error:  cannot create " + shown + ": " + why, "cannot be created: " + why);
    return;
  }
  say(std::string(e.st.comp_method == ZIP_CM_STORE ? " extracting: " : "  inflating: ") + shown);
}

void UnzipRun::extract(const Entry& e) {
  SafeName safe = safeName(e.name);
  // A dropped leading slash only warns; a dropped ".." also notes PK_WARN.
  if (safe.droppedAbsolute) warn("warning:  stripped the leading '/' from " + e.name);
  if (safe.droppedParent) {
    warn("warning:  skipped \"../\" path component(s) in " + e.name);
    note(PK_WARN);
  }
  // Without folder names, folder entries are skipped and a file keeps only its last part, so
  // a/b/c.txt is written as c.txt.
  if (!o_.useFolderNames) {
    if (e.isDir) return;
    if (!safe.parts.empty()) safe.parts.erase(safe.parts.begin(), safe.parts.end() - 1);
  }
  // A name made only of ".", ".." or slashes has no usable part; a folder entry is then skipped
  // without a notice.
  if (safe.parts.empty()) {
    if (!e.isDir) leftOut(e.name, "no usable name");
    return;
  }
  // Every part is converted, so the shown name and the written name agree.
  if (o_.spaceToUnderscore)
    for (std::string& part : safe.parts) std::replace(part.begin(), part.end(), ' ', '_');
  std::string shown;
  for (const std::string& p : safe.parts) shown += (shown.empty() ? "" : "/") + p;
  if (safe.droppedParent)
    renamed(e.name, shown + (e.isDir ? "/" : ""), "\"../\" taken out of the name");
  else if (safe.droppedAbsolute)
    renamed(e.name, shown + (e.isDir ? "/" : ""), "leading \"/\" taken out of the name");

  if (e.isDir) {
    std::vector<std::string> withSelf = safe.parts;
    // The trailing "." makes openParent create and open every real part, ending at the folder
    // itself.
    withSelf.push_back(".");
    std::string error;
    if (!folder_.openParent(withSelf, true, error).valid()) {
      warn("checkdir error:  " + error + "\n           unable to process " + e.name + ".");
      leftOut(e.name, error);
      note(PK_ERR);
      return;
    }
    say("   creating: " + shown + "/");
    // Mode 0 means the archive gave none, and finishFolders then leaves the permissions alone.
    folders_.push_back({e.name, safe.parts, {}, e.hasUnixMode ? (e.mode & 0777) : mode_t(0), e.mtime});
    return;
  }
  writeFile(e, safe.parts, shown);
}

// Links come last, so no entry is ever written through one made by this archive.
void UnzipRun::finishLinks() {
  for (const Deferred& link : links_) {
    std::string shown;
    for (const std::string& p : link.parts) shown += (shown.empty() ? "" : "/") + p;
    // Links are checked against the folder tree as it stands after all files were written.
    if (!linkStaysInside(folder_, link.parts, link.target)) {
      warn("warning:  skipped link leading outside the folder: " + shown + " -> " + link.target);
      leftOut(link.name, "a link leading outside the folder (to " + link.target + ")");
      note(PK_WARN);
      continue;
    }
    std::string error;
    // Without create, a link whose folders are missing is reported as an error.
    const Fd parent = folder_.openParent(link.parts, false, error);
    if (!parent.valid()) {
      warn("error:  cannot create link " + shown + ": " + error);
      leftOut(link.name, "the link cannot be created: " + error);
      note(PK_ERR);
      continue;
    }
    struct stat existing {};
    // An existing file or link of that name is removed first; an existing folder stops the link.
    if (::fstatat(parent.get(), link.parts.back().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(existing.st_mode)) {
        warn("error:  cannot create link " + shown + ": a folder of that name exists");
        leftOut(link.name, "the link cannot be created: a folder of that name exists");
        note(PK_ERR);
        continue;
      }
      ::unlinkat(parent.get(), link.parts.back().c_str(), 0);
    }
    if (::symlinkat(link.target.c_str(), parent.get(), link.parts.back().c_str()) != 0) {
      const std::string why = std::strerror(errno);
      warn("error:  cannot create link " + shown + ": " + why);
      leftOut(link.name, "the link cannot be created: " + why);
      note(PK_ERR);
      continue;
    }
    // AT_SYMLINK_NOFOLLOW sets the times of the link itself, not of its target.
    const struct timespec times[2] = {{link.mtime, 0}, {link.mtime, 0}};
    ::utimensat(parent.get(), link.parts.back().c_str(), times, AT_SYMLINK_NOFOLLOW);
    say("    linking: " + shown + "  -> " + link.target);
  }
}

// Folder times and modes are set last: writing into a folder changes its time.
void UnzipRun::finishFolders() {
  // Deepest folders come first, so each folder is finished before its parent.
  std::sort(folders_.begin(), folders_.end(),
            [](const Deferred& a, const Deferred& b) { return a.parts.size() > b.parts.size(); });
  for (const Deferred& f : folders_) {
    std::vector<std::string> withSelf = f.parts;
    withSelf.push_back(".");
    std::string error;
    const Fd dir = folder_.openParent(withSelf, false, error);
    // A folder that can no longer be opened is passed over without a message.
    if (!dir.valid()) continue;
    // The owner's read, write and search bits are always added: mode 0555 is set as 0755.
    if (f.mode) ::fchmod(dir.get(), f.mode | S_IRWXU);
    const struct timespec times[2] = {{f.mtime, 0}, {f.mtime, 0}};
    ::futimens(dir.get(), times);
  }
}

int UnzipRun::run(const std::vector<std::string>& include, const std::vector<std::string>& exclude) {
  const bool writes = !o_.listOnly && !o_.test;
  if (o_.zipFileName.empty()) {
    warn("unzip:  no archive name given");
    return PK_PARAM;
  }
  int error = 0;
  struct stat st {};
  // A missing name or anything but a regular file is PK_NOZIP before libzip is asked; an empty
  // file gets a message of its own.
  if (::stat(o_.zipFileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    warn("unzip:  cannot find or open " + o_.zipFileName);
    return PK_NOZIP;
  }
  if (st.st_size == 0) {
    warn(o_.zipFileName + ": not a zip archive (the file is empty)");
    return PK_NOZIP;
  }
  za_.reset(zip_open(o_.zipFileName.c_str(), ZIP_RDONLY, &error));
  if (!za_) {
    zip_error_t ze;
    // libzip's open error code is turned into text here, since no archive exists to carry it.
    zip_error_init_with_code(&ze, error);
    const std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    if (error == ZIP_ER_NOZIP) {
      warn(o_.zipFileName + ": not a zip archive (end-of-central-directory signature not found)");
      return PK_NOZIP;
    }
    if (error == ZIP_ER_OPEN || error == ZIP_ER_NOENT || error == ZIP_ER_READ) {
      warn("unzip:  cannot find or open " + o_.zipFileName + ": " + why);
      return PK_NOZIP;
    }
    warn("error:  " + o_.zipFileName + " is damaged: " + why);
    return PK_BADERR;
  }
  // Only extraction opens (and creates) the target folder; listing and testing touch nothing on
  // disk.
  if (writes) {
    std::string why;
    if (!folder_.open(o_.extractDir, why)) {
      warn("checkdir error:  " + why);
      return PK_PARAM;
    }
  }
  // The archive banner is printed for testing and extraction, not for listing.
  if (!o_.listOnly) say("Archive:  " + o_.zipFileName);

  // One flag per include pattern, set by selected and read after the loop.
  std::vector<bool> used(include.size(), false);
  const zip_int64_t count = zip_get_num_entries(za_.get(), 0);
  // stopped_ ends the loop after a full disk; the remaining entries are never read.
  for (zip_int64_t i = 0; i < count && !stopped_; ++i) {
    Entry e;
    if (!readEntry(zip_uint64_t(i), e)) {
      warn("error:  cannot read entry " + std::to_string(i) + ": " + zip_strerror(za_.get()));
      leftOut("entry " + std::to_string(i + 1), std::string("cannot be read: ") + zip_strerror(za_.get()));
      note(PK_BADERR);
      continue;
    }
    if (!selected(e.name, include, exclude, used)) continue;
    // The service callback sees each selected entry before it is handled; a nonzero reply stops
    // the run with IZ_CTRLC.
    if (f_.service && f_.service(e.name.c_str(), e.name.size()) != 0) {
      warn("unzip:  stopped at " + e.name);
      note(IZ_CTRLC);
      break;
    }
    if (o_.listOnly)
      list(e);
    else if (o_.test)
      test(e);
    else
      extract(e);
  }
  // Links are made before folder times are set, since creating a link in a folder changes that
  // folder's time.
  if (writes) {
    finishLinks();
    finishFolders();
  }
  // Each include pattern that matched no entry prints a caution and notes PK_FIND.
  for (size_t i = 0; i < include.size(); ++i) {
    if (!used[i]) {
      warn("caution: filename not matched:  " + include[i]);
      note(PK_FIND);
    }
  }
  // The all-clear line appears only for a test that noted no code at all.
  if (o_.test && result_ == PK_OK) say("No errors detected in compressed data of " + o_.zipFileName + ".");
  return result_;
}

}  // namespace

int Wiz_SingleEntryUnzip(int includeCount, const std::vector<std::string>& includeNames, int excludeCount,
                         const std::vector<std::string>& excludeNames, const UnzipOptions& options,
                         const UnzipUserFunctions& functions) {
  UnzipRun run(options, functions);
  // The counts trim the name lists: includeCount 2 with names a, b, c uses only a and b, and an
  // empty name ends a list early.
  return run.run(firstNames(includeCount, includeNames), firstNames(excludeCount, excludeNames));
}

void UzpVersion2(UzpVer2& version) {
  // Every field is zeroed first, so text fields left short stay zero-filled.
  version = UzpVer2{};
  // The behaviour level of unzip this library follows; the beta field names the engine.
  version.major = 6;
  version.minor = 0;
  version.patchlevel = 0;
  // The date field holds the build's __DATE__ text.
  std::snprintf(version.date, sizeof version.date, "%s", __DATE__);
  const std::string engine = std::string("libzip ") + zip_libzip_version();
  // The engine name is "libzip " and the library's version, cut to the betalevel field's size.
  std::memcpy(version.betalevel, engine.data(), std::min(engine.size(), sizeof version.betalevel));
}

}  // namespace ziplib
