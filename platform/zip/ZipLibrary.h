#pragma once
// The zip library's entry points: callbacks, options record and the archive call.
// Semantics follow Info-ZIP zip 3.0 with the archive rooted at the options' root folder.
#include <functional>
#include <string>
#include <vector>

namespace ziplib {

// Result codes of Info-ZIP zip.
enum ZipResult : int {
  ZE_OK = 0,
  ZE_EOF = 2,      // unexpected end of an existing archive
  ZE_FORM = 3,     // existing archive is not a valid zip file
  ZE_MEM = 4,
  ZE_LOGIC = 5,
  ZE_BIG = 6,
  ZE_ABORT = 9,    // stopped by the service callback
  ZE_TEMP = 10,
  ZE_READ = 11,    // a source file could not be read to the end
  ZE_NONE = 12,    // nothing to do
  ZE_NAME = 13,
  ZE_WRITE = 14,   // writing the archive failed (disk full)
  ZE_CREAT = 15,   // the archive could not be created
  ZE_PARMS = 16,   // bad options (repeated names, missing password)
  ZE_OPEN = 18,    // a source file could not be opened
};

inline constexpr int kCommentSize = 4097;

// Passed to ZpInit. Text callbacks get the text and its length (no trailing newline).
struct ZipUserFunctions {
  // One line per file ("  adding: dir/a.txt (deflated 62%)") and the error messages.
  std::function<int(const char* text, unsigned long length)> print;
  // Fills a buffer of kCommentSize bytes with the archive comment (asked for only when
  // the options' comment flag is set).
  std::function<void(char* comment)> comment;
  // Fills buffer (size bytes with the terminator); 0 = entered, anything else = none.
  std::function<int(char* buffer, int size, const char* prompt, const char* name)> password;
  // Called once per file with its archive name before it is taken; non-zero stops the run.
  std::function<int(const char* text, unsigned long length)> service;
  // Optional: how much of the archive is written, 0.0 to 1.0, while it is written.
  std::function<void(double done)> progress;
};

struct ZipOptions {
  std::string date;            // "mmddyyyy" for the date fields
  std::string rootDir;         // names are relative to it; empty = current folder
  bool excludeDate = false;    // -tt: only files older than date
  bool includeDate = false;    // -t: only files of date or later
  bool encrypt = false;        // -e: traditional PKWARE encryption, password from the callback
  bool systemHidden = false;   // take names starting with "." (left out otherwise)
  bool volume = false;         // no volume labels here: accepted and ignored
  bool noDirEntries = false;   // -D
  bool junkDir = false;        // -j
  int recurse = 0;             // 0 none, 1 -r, 2 -R
  bool update = false;         // -u
  bool freshen = false;        // -f
  bool quiet = false;          // no per-file lines
  bool verbose = false;
  bool lfToCrlf = false;       // -l (text files only)
  bool crlfToLf = false;       // -ll (text files only)
  bool grow = false;           // -g: the archive is always rewritten here, entries kept alike
  bool deleteEntries = false;  // -d
  bool comment = false;        // -z: comment from the comment callback
  int level = 0;               // 1..9; 0 = zip's default (as tight as zip's 6)
};

bool ZpInit(const ZipUserFunctions& functions);
bool ZpSetOptions(const ZipOptions& options);
const ZipOptions& ZpGetOptions();

// Builds or changes archiveName from the first count names (patterns such as "*" or
// "sub/*.txt"; an empty name ends the list early). The archive is written beside its
// final place and renamed over it only when complete.
int ZpArchive(int count, const std::string& archiveName, const std::vector<std::string>& names);

}  // namespace ziplib
