#pragma once
// Parsers for FTP folder listings: MLSD facts and the LIST forms of Unix-style and Windows servers.
// Pure functions over the listing text, so they can be fuzzed; a line that does not parse is
// skipped, never fatal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace inet::listing {

struct Timestamp {
  int year = 0;    // 0: the listing gave no year (LIST shows the time instead for recent files)
  int month = 0;   // 1..12; 0 when the entry had no usable time
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool valid() const { return month != 0; }
};

struct Entry {
  std::string name;        // raw bytes as the server sent them (UTF-8 on the servers we meet)
  bool folder = false;
  bool link = false;       // a symbolic link; `folder` then tells the target's type when known
  std::string linkTarget;  // LIST only: the part after " -> "
  bool readOnly = false;   // the logged-in user (MLSD) or the owner (LIST) may not write it
  std::int64_t size = -1;  // -1 when not given
  Timestamp modified;
  std::string unique;      // MLSD's "unique" fact: the same for every name of one file or folder
};

// MLSD lines: "fact=value;fact=value; name". The current and parent folder entries are dropped.
std::vector<Entry> parseMlsd(std::string_view text);

// LIST lines: "drwxr-xr-x 2 owner group size Mon DD HH:MM name" (and the "YYYY" form), or the DOS
// form "MM-DD-YY  HH:MMAM  <DIR>  name" / "MM-DD-YY  HH:MM  size name" (two- or four-digit years,
// 12- or 24-hour times). "total N" lines and anything else are skipped; "." and ".." too.
// A link whose target is listed in the same text as a folder is reported as a folder.
std::vector<Entry> parseList(std::string_view text);

}  // namespace inet::listing
