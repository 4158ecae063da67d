#pragma once
// The unzip library's entry points: one call lists, tests or extracts an archive.
// Semantics follow Info-ZIP unzip 6.0; extraction never writes outside the extraction folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ziplib {

// Result codes of Info-ZIP unzip.
enum UnzipResult : int {
  PK_OK = 0,
  PK_WARN = 1,     // done, with warnings (a name or link skipped)
  PK_ERR = 2,      // an entry failed (bad CRC, damaged data, cannot create)
  PK_BADERR = 3,   // the archive's structure is damaged
  PK_MEM = 4,
  PK_NOZIP = 9,    // archive missing or not a zip file
  PK_PARAM = 10,
  PK_FIND = 11,    // no entry matched
  PK_DISK = 50,    // disk full
  PK_EOF = 51,
  IZ_CTRLC = 80,   // stopped by the service callback
  IZ_UNSUP = 81,   // unsupported method or encryption
  IZ_BADPWD = 82,  // no or wrong password
};

// Answers of the replace callback.
enum ReplaceAnswer : int {
  IDM_REPLACE_NO = 100,
  IDM_REPLACE_TEXT = 101,
  IDM_REPLACE_YES = 102,
  IDM_REPLACE_ALL = 103,
  IDM_REPLACE_NONE = 104,
};

inline constexpr unsigned kEncryptedFlag = 64;

struct UnzipOptions {
  bool extractOnlyNewer = false;    // -u: new files, and existing ones older than the entry
  bool spaceToUnderscore = false;   // -s
  bool promptToOverwrite = false;   // ask the replace callback about existing files
  int quiet = 0;                    // 0 all messages, 1 -q, 2 -qq
  bool test = false;                // -t: check the CRC of every entry, write nothing
  bool listOnly = false;            // one message callback per entry, write nothing
  bool useFolderNames = false;      // without it, -j
  bool overwrite = false;           // -o
  bool convertLineEnds = false;     // -a: text entries get this system's line ends (LF)
  bool caseSensitiveNames = false;  // include/exclude names match case exactly; else -C
  std::string zipFileName;
  std::string extractDir;           // empty = current folder
};

// One listed entry.
struct EntryInfo {
  uint64_t size = 0;
  uint64_t packedSize = 0;
  unsigned factor = 0;  // percent saved, as unzip -v shows it
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  std::string name;
  std::string method;  // "Stored", "Defl:N" ...
  uint32_t crc = 0;
  unsigned flags = 0;  // kEncryptedFlag when encrypted
};

// An entry written under another name than the archive gives it, or not written at all.
struct EntryNotice {
  enum Kind { Renamed, LeftOut };
  Kind kind = Renamed;
  std::string name;       // as the archive holds it
  std::string writtenAs;  // Renamed: the name used below the extraction folder
  std::string reason;     // a few words on why
};

struct UnzipUserFunctions {
  std::function<int(const char* text, unsigned long length)> print;
  std::function<void()> sound;
  // filename holds the name in a buffer of size bytes; returns a ReplaceAnswer.
  std::function<int(char* filename, unsigned size)> replace;
  std::function<int(char* buffer, int size, const char* prompt, const char* name)> password;
  std::function<void(const EntryInfo& entry)> message;
  // Called once per entry with its name; non-zero stops the run.
  std::function<int(const char* text, unsigned long length)> service;
  // Optional, extraction only: each entry renamed for safety or left out, whatever the quiet level.
  std::function<void(const EntryNotice& notice)> notice;
};

// Include and exclude names are unzip's wildcards ("*" also spans "/"); the first
// count names are used, an empty name ends a list early; no include names = every entry.
int Wiz_SingleEntryUnzip(int includeCount, const std::vector<std::string>& includeNames,
                         int excludeCount, const std::vector<std::string>& excludeNames,
                         const UnzipOptions& options, const UnzipUserFunctions& functions);

struct UzpVer2 {
  unsigned char major = 0, minor = 0, patchlevel = 0;
  char date[20] = {};
  char betalevel[10] = {};  // not zero-terminated when full
};

void UzpVersion2(UzpVer2& version);

}  // namespace ziplib
