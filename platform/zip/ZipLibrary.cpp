/*
 * ZpInit and ZpSetOptions copy the callbacks and options into file-level globals, and ZpArchive
 * builds a ZipRun over them, so both setters must come first. A run either deletes matching
 * entries or scans the sources, rejects repeated archive names, opens every regular file up front
 * while sampling whether deflate pays, and asks for a password when encrypting. It then queues
 * each entry into a libzip archive, which reads, compresses and writes everything only at
 * zip_close. The per-entry "adding/updating" lines are printed after a successful close, by
 * reopening the archive read-only.
 */
#include "platform/zip/ZipLibrary.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <zlib.h>

#include "platform/zip/EntryTime.h"
#include "platform/zip/Handles.h"
#include "platform/zip/Messages.h"
#include "platform/zip/SourceScan.h"

namespace ziplib {

namespace {

// ZipRun holds references to these two, so they must not be replaced while ZpArchive is running.
ZipUserFunctions g_functions;
ZipOptions g_options;

// zip's default trade-off: zlib's level 5 packs at least as tight as Info-ZIP's own level 6
// and takes less time; the levels 1 to 9 asked for by number are zlib's.
constexpr int kDefaultLevel = 5;

// What one run did to one entry, printed once the archive is safely written.
struct Change {
  // The name inside the archive, used again to find the entry when the report is printed.
  std::string name;
  // True when the entry already existed before this run, which selects "updating:" over "adding:".
  bool replaced = false;
};

// One instance serves one ZpArchive call: run() sets root_ before any other member uses it, and
// changes_ collects every entry queued before close.
class ZipRun {
 public:
  ZipRun(const ZipUserFunctions& f, const ZipOptions& o) : f_(f), o_(o), out_(f.print) {}

  int run(const std::string& archiveName, const std::vector<std::string>& patterns);

 private:
  // Prints the text as one line and hands back the code, so each error path prints and returns in
  // one statement.
  int fail(int code, const std::string& text) {
    out_.line(text);
    return code;
  }
  // Maps libzip's open error to a zip result code; any code not listed becomes ZE_OPEN.
  int openError(int libzipError, const std::string& archive);
  // Input files are only read when the archive is closed, so open and read failures of sources
  // surface here, not in addEntry.
  int closeError(zip_t* za, const std::string& archive);
  int deleteEntries(const std::string& archive, const std::vector<std::string>& patterns);
  int addEntry(zip_t* za, const SourceItem& item, bool deflate, const std::string& password);
  zip_source_t* fileSource(zip_t* za, const SourceItem& item, std::string& error);
  void reportChanges(const std::string& archive);

  const ZipUserFunctions& f_;
  const ZipOptions& o_;
  Printer out_;
  std::string root_;
  std::vector<Change> changes_;
};

// Empty or absolute names stay as given; others go below root. Example: root "/data" and "a.zip"
// give "/data/a.zip", while "/tmp/a.zip" is unchanged.
std::string resolve(const std::string& root, const std::string& name) {
  return name.empty() || name[0] == '/' ? name : root + '/' + name;
}

// Reads errno, so it must run right after the failing call, before anything else can change errno.
std::string lastSystemError() { return std::strerror(errno); }

// Text means no NUL byte anywhere; an empty string counts as text.
bool looksLikeText(const std::string& data) {
  return data.find('\0', 0) == std::string::npos;
}

// An LF already preceded by CR is not doubled: "a\nb\r\n" becomes "a\r\nb\r\n". The reserve
// guesses one added CR per 16 bytes.
std::string lfToCrlf(const std::string& in) {
  std::string out;
  out.reserve(in.size() + in.size() / 16);
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r')) out += '\r';
    out += in[i];
  }
  return out;
}

// Only a CR directly followed by LF is dropped; a lone CR or a final CR stays: "a\r\nb\r" becomes
// "a\nb\r".
std::string crlfToLf(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') continue;
    out += in[i];
  }
  return out;
}

// Data that does not shrink is stored, as zip does. zip learns it after compressing the
// whole file; a fast trial on the first block costs far less than libzip's own fallback. On
// thousands of small files the trial itself counts: a small window and hash start it cheaply,
// and a small file is judged by its first kilobyte.
bool worthDeflating(int fd, off_t size) {
  Bytef sample[16 * 1024];
  // Files above 64 KiB are sampled on up to 16 KiB, smaller ones on up to 1024 bytes; the read
  // moves the offset of a descriptor that is not used again.
  const ssize_t n = ::read(fd, sample, size > 64 * 1024 ? sizeof sample : 1024);
  // A failed or empty read gives no evidence, so deflate is kept.
  if (n <= 0) return true;
  z_stream z{};
  // Level 1, a 4 KiB window (12 bits) and memLevel 1 keep the trial cheap; if zlib cannot start,
  // deflate is kept.
  if (deflateInit2(&z, 1, Z_DEFLATED, 12, 1, Z_DEFAULT_STRATEGY) != Z_OK) return true;
  // Only a result smaller than the sample counts: the output room is one byte less.
  Bytef packed[sizeof sample];
  z.next_in = sample;
  z.avail_in = uInt(n);
  z.next_out = packed;
  z.avail_out = uInt(n - 1);
  // When the output room fills first, deflate returns something other than Z_STREAM_END and the
  // entry is stored. Example: 1024 random bytes cannot fit in 1023 bytes, so the file is stored.
  const bool smaller = deflate(&z, Z_FINISH) == Z_STREAM_END;
  deflateEnd(&z);
  return smaller;
}

// Appends in 64 KiB chunks until end of file; on a read error it returns false with errno from the
// failed read, which fileSource turns into the message.
bool readWholeFile(const std::string& path, std::string& out) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, size_t(n));
  }
}

}  // namespace

int ZipRun::openError(int libzipError, const std::string& archive) {
  switch (libzipError) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
      return fail(ZE_FORM, "zip error: Zip file structure invalid (" + archive + ")");
    case ZIP_ER_EOF:
      return fail(ZE_EOF, "zip error: Unexpected end of zip file (" + archive + ")");
    case ZIP_ER_MEMORY:
      return fail(ZE_MEM, "zip error: Out of memory (" + archive + ")");
    case ZIP_ER_NOENT:
      return fail(ZE_NAME, "zip error: Zip file not found (" + archive + ")");
    default:
      return fail(ZE_OPEN, "zip error: Could not open zip file (" + archive + ")");
  }
}

int ZipRun::closeError(zip_t* za, const std::string& archive) {
  zip_error_t* error = zip_get_error(za);
  const std::string text = zip_error_strerror(error);
  const int sys = zip_error_code_system(error);
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_OPEN:
      return fail(ZE_OPEN, "zip error: Could not open input file: " + text);
    case ZIP_ER_READ:
      return fail(ZE_READ, "zip error: Could not read input file: " + text);
    case ZIP_ER_CANCELLED:
      return fail(ZE_ABORT, "zip error: Interrupted (" + archive + ")");
    case ZIP_ER_MEMORY:
      return fail(ZE_MEM, "zip error: Out of memory (" + archive + ")");
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
      return fail(ZE_CREAT, "zip error: Could not create output file (" + archive + "): " + text);
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
      // ENOSPC from the system adds "(disk full)" to the write failure text.
      return fail(ZE_WRITE, std::string("zip error: Output file write failure") +
                                (sys == ENOSPC ? " (disk full)" : "") + " (" + archive + "): " + text);
    default:
      return fail(ZE_WRITE, "zip error: " + text + " (" + archive + ")");
  }
}

int ZipRun::run(const std::string& archiveName, const std::vector<std::string>& patterns) {
  if (archiveName.empty()) return fail(ZE_PARMS, "zip error: Invalid command arguments (no zip file name)");
  // A root such as "out//" is trimmed to "out"; a root of "/" alone is kept.
  root_ = o_.rootDir.empty() ? "." : o_.rootDir;
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  const std::string archive = resolve(root_, archiveName);
  // Checked before any disk access, so an empty name list never opens or creates the archive.
  if (patterns.empty()) return fail(ZE_NONE, "zip error: Nothing to do! (" + archiveName + ")");
  if (o_.deleteEntries) return deleteEntries(archive, patterns);

  struct stat archiveStat {};
  const bool archiveExists = ::stat(archive.c_str(), &archiveStat) == 0;
  // The archive's device and inode are handed to the scan, with zeros when the archive does not
  // exist yet.
  const SourceScan scan = scanSources(root_, patterns, o_, archiveExists ? archiveStat.st_dev : 0,
                                      archiveExists ? archiveStat.st_ino : 0);
  for (const std::string& name : scan.unmatched) out_.line("\tzip warning: name not matched: " + name);
  if (scan.items.empty()) return fail(ZE_NONE, "zip error: Nothing to do! (" + archiveName + ")");

  // Two files under one name (junked folder names) would silently lose one of them.
  std::set<std::string> names;
  // The check runs over all scanned items before any write, so one repeat fails the whole run with
  // nothing queued.
  for (const SourceItem& item : scan.items) {
    if (!names.insert(item.archiveName).second)
      return fail(ZE_PARMS, "zip error: name in zip file repeated: " + item.archiveName +
                                "\n        second full name: " + item.path);
  }
  // Every source must be readable before anything is written: a backup that silently
  // leaves out a file is a failed backup. The same look tells whether the data shrinks.
  std::vector<char> deflate(scan.items.size(), 0);
  for (size_t k = 0; k < scan.items.size(); ++k) {
    const SourceItem& item = scan.items[k];
    // Directories carry no data and symlinks are stored as their target text, so neither is opened
    // here; any other non-regular file stops the run.
    if (S_ISDIR(item.st.st_mode) || S_ISLNK(item.st.st_mode)) continue;
    if (!S_ISREG(item.st.st_mode))
      return fail(ZE_OPEN, "zip error: could not open for reading: " + item.path + " (not a regular file)");
    // O_NONBLOCK keeps open from waiting if the path has become a FIFO since it was scanned.
    Fd fd(::open((root_ + '/' + item.path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return fail(ZE_OPEN, "zip error: could not open for reading: " + item.path + ": " + lastSystemError());
    // Empty files are stored without a trial.
    deflate[k] = item.st.st_size > 0 && worthDeflating(fd.get(), item.st.st_size);
  }

  std::string password;
  if (o_.encrypt) {
    char buffer[256] = {};
    // A missing callback, a non-zero answer or an empty password all stop the run before the
    // archive is opened.
    if (!f_.password || f_.password(buffer, int(sizeof buffer), "Enter password: ", archiveName.c_str()) != 0 ||
        buffer[0] == '\0')
      return fail(ZE_PARMS, "zip error: no password given (" + archiveName + ")");
    // Forces termination, so a callback filling all 256 bytes yields at most 255 characters.
    buffer[sizeof buffer - 1] = '\0';
    password = buffer;
  }

  int error = 0;
  ZipHandle za(zip_open(archive.c_str(), ZIP_CREATE, &error));
  // When no archive existed beforehand, any open failure is reported as failing to create it.
  if (!za && !archiveExists)
    return fail(ZE_CREAT, "zip error: Could not create output file (" + archiveName + ")");
  if (!za) return openError(error, archiveName);
  // libzip does the compressing when the archive is closed: its own progress is the live one.
  if (f_.progress)
    zip_register_progress_callback_with_state(
        za.get(), 0.01,
        [](zip_t*, double done, void* state) { (*static_cast<const std::function<void(double)>*>(state))(done); },
        nullptr, const_cast<std::function<void(double)>*>(&f_.progress));

  for (size_t k = 0; k < scan.items.size(); ++k) {
    const SourceItem& item = scan.items[k];
    const zip_int64_t existing = zip_name_locate(za.get(), item.archiveName.c_str(), 0);
    if ((o_.freshen || o_.update) && existing >= 0) {
      bool exact = false;
      const time_t entryTime = entryModificationTime(za.get(), zip_uint64_t(existing), &exact);
      if (!isNewer(item.st.st_mtime, entryTime, exact)) continue;
    }
    // Example: with freshen alone, a file absent from the archive is skipped; with update it is
    // added.
    if (o_.freshen && !o_.update && existing < 0) continue;
    // Called once per entry about to be queued; a non-zero answer stops before zip_close is
    // reached.
    if (f_.service && f_.service(item.archiveName.c_str(), item.archiveName.size()) != 0)
      return fail(ZE_ABORT, "zip error: Interrupted (" + archiveName + ")");
    if (const int code = addEntry(za.get(), item, deflate[k] != 0, password)) return code;
    changes_.push_back({item.archiveName, existing >= 0});
  }
  // Every item skipped by freshen or update means no change, and ZE_NONE is returned.
  if (changes_.empty()) return fail(ZE_NONE, "zip error: Nothing to do! (" + archiveName + ")");

  if (o_.comment && f_.comment) {
    std::string comment(kCommentSize, '\0');
    f_.comment(comment.data());
    // The callback's text is cut at its first NUL; an empty result leaves the archive's comment
    // untouched.
    comment.resize(std::strlen(comment.c_str()));
    if (!comment.empty()) zip_set_archive_comment(za.get(), comment.c_str(), zip_uint16_t(comment.size()));
  }

  // On failure za stays owned so closeError can read its error; on success libzip has already
  // freed the archive, so release stops a second free.
  if (zip_close(za.get()) != 0) return closeError(za.get(), archiveName);
  za.release();
  reportChanges(archive);
  return ZE_OK;
}

// Symlinks become a buffer holding the target text, converted files a buffer holding the whole
// converted file, others a file source read only at close; each malloc'd buffer is handed to
// libzip with freep set.
zip_source_t* ZipRun::fileSource(zip_t* za, const SourceItem& item, std::string& error) {
  const std::string path = root_ + '/' + item.path;
  if (S_ISLNK(item.st.st_mode)) {
    // A symlink's st_size is its target length; one extra byte lets a target that grew since the
    // scan show as a longer read, and 4096 is used when the size is zero.
    std::string target(size_t(item.st.st_size > 0 ? item.st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) {
      error = lastSystemError();
      return nullptr;
    }
    target.resize(size_t(n));
    // The extra byte keeps the allocation non-zero for an empty target.
    void* data = std::malloc(target.size() + 1);
    std::memcpy(data, target.data(), target.size());
    return zip_source_buffer(za, data, target.size(), 1);
  }
  if (o_.lfToCrlf || o_.crlfToLf) {
    std::string data;
    if (!readWholeFile(path, data)) {
      error = lastSystemError();
      return nullptr;
    }
    // Data with a NUL is kept unchanged; when both conversions are set, LF to CRLF wins.
    if (looksLikeText(data)) data = o_.lfToCrlf ? lfToCrlf(data) : crlfToLf(data);
    void* copy = std::malloc(data.size() + 1);
    std::memcpy(copy, data.data(), data.size());
    return zip_source_buffer(za, copy, data.size(), 1);
  }
  return zip_source_file(za, path.c_str(), 0, -1);
}

int ZipRun::addEntry(zip_t* za, const SourceItem& item, bool deflate, const std::string& password) {
  const bool isDir = S_ISDIR(item.st.st_mode);
  zip_int64_t index = zip_name_locate(za, item.archiveName.c_str(), 0);
  if (isDir) {
    // A directory already in the archive is reused rather than added twice.
    if (index < 0) index = zip_dir_add(za, item.archiveName.c_str(), 0);
  } else {
    std::string error;
    zip_source_t* source = fileSource(za, item, error);
    if (!source) return fail(ZE_OPEN, "zip error: could not open for reading: " + item.path + ": " + error);
    index = zip_file_add(za, item.archiveName.c_str(), source, ZIP_FL_OVERWRITE);
    // libzip takes ownership of the source only when the add succeeds, so a failed add must free
    // it here.
    if (index < 0) zip_source_free(source);
  }
  if (index < 0) return fail(ZE_LOGIC, "zip error: cannot add " + item.archiveName + ": " + zip_strerror(za));
  const auto i = zip_uint64_t(index);

  // Any level outside 1 to 9 falls back to 5. Example: level 0 gives 5, level 9 stays 9.
  const int level = o_.level >= 1 && o_.level <= 9 ? o_.level : kDefaultLevel;
  zip_set_file_compression(za, i, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? zip_uint32_t(level) : 0);
  // The Unix mode goes in the high 16 bits and the MS-DOS directory bit 0x10 in the low ones.
  // Example: a 040755 directory gives 0x41ED0010.
  const zip_uint32_t attributes = zip_uint32_t(item.st.st_mode & 0xFFFF) << 16 | (isDir ? 0x10 : 0);
  zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, attributes);
  zip_file_set_mtime(za, i, item.st.st_mtime, 0);
  setExtendedTimestamp(za, i, item.st.st_mtime, item.st.st_atime);
  // Directories hold no data, so only files are encrypted, with traditional PKWARE encryption.
  if (!password.empty() && !isDir &&
      zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
    return fail(ZE_LOGIC, "zip error: cannot encrypt " + item.archiveName + ": " + zip_strerror(za));
  return ZE_OK;
}

// Each entry name is matched against the patterns with fnmatch flags 0, so "*" also spans "/";
// deleting only marks the entry, so later indices stay valid within the loop.
int ZipRun::deleteEntries(const std::string& archive, const std::vector<std::string>& patterns) {
  int error = 0;
  ZipHandle za(zip_open(archive.c_str(), 0, &error));
  if (!za) return openError(error, archive);
  std::vector<std::string> deleted;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(za.get(), zip_uint64_t(i), 0);
    if (!name) continue;
    for (const std::string& p : patterns) {
      if (fnmatch(p.c_str(), name, 0) == 0) {
        deleted.push_back(name);
        zip_delete(za.get(), zip_uint64_t(i));
        break;
      }
    }
  }
  // When nothing matched, every pattern is warned about, even though the archive holds entries.
  if (deleted.empty()) {
    for (const std::string& p : patterns) out_.line("\tzip warning: name not matched: " + p);
    return fail(ZE_NONE, "zip error: Nothing to do! (" + archive + ")");
  }
  if (zip_close(za.get()) != 0) return closeError(za.get(), archive);
  za.release();
  // Deletions are reported only after the close has written them.
  if (!o_.quiet)
    for (const std::string& name : deleted) out_.line("deleting: " + name);
  return ZE_OK;
}

// Reopens the written archive to learn the method libzip actually used and the packed size;
// entries that cannot be found or stated are left out of the report.
void ZipRun::reportChanges(const std::string& archive) {
  if (o_.quiet || !f_.print) return;
  int error = 0;
  ZipHandle za(zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!za) return;
  for (const Change& change : changes_) {
    zip_stat_t st;
    zip_stat_init(&st);
    const zip_int64_t index = zip_name_locate(za.get(), change.name.c_str(), 0);
    if (index < 0 || zip_stat_index(za.get(), zip_uint64_t(index), 0, &st) != 0) continue;
    const bool deflated = st.comp_method == ZIP_CM_DEFLATE;
    out_.line(std::string(change.replaced ? "updating: " : "  adding: ") + change.name + " (" +
              (deflated ? "deflated " : "stored ") + std::to_string(deflated ? percentSaved(st.size, st.comp_size) : 0) +
              "%)");
  }
}

// Copies the callbacks; always reports success.
bool ZpInit(const ZipUserFunctions& functions) {
  g_functions = functions;
  return true;
}

bool ZpSetOptions(const ZipOptions& options) {
  g_options = options;
  return true;
}

const ZipOptions& ZpGetOptions() { return g_options; }

// Takes the first count names, stopping early at an empty name or at the end of the vector.
// Example: count 3 with {"a", "", "c"} gives only "a".
int ZpArchive(int count, const std::string& archiveName, const std::vector<std::string>& names) {
  std::vector<std::string> patterns;
  for (int i = 0; i < count && size_t(i) < names.size() && !names[size_t(i)].empty(); ++i)
    patterns.push_back(names[size_t(i)]);
  ZipRun run(g_functions, g_options);
  return run.run(archiveName, patterns);
}

}  // namespace ziplib
