/*
 * Turns raw FTP listing text into Entry values. lines() splits the text first. For MLSD each line
 * goes to parseMlsdLine; for LIST it goes to the Unix-style parser and then to the DOS-style one,
 * and the first that accepts it wins. The line parsers share small helpers for tokens, numbers,
 * month names and times, and the callers skip any line they refuse. parseList also gathers every
 * folder name across the whole text, and only after all lines are parsed does it mark links whose
 * target is among them as folders.
 */
#include "platform/inet/FtpListing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

namespace inet::listing {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits the text into lines. Servers end listing lines with CR LF; where they do, a lone CR or LF
// belongs to a name and stays in it (so the name is refused later rather than cut short).
std::vector<std::string_view> lines(std::string_view text) {
  // One CR LF anywhere decides the separator for the whole text. For example "a\nb\r\n" splits on
  // CR LF into the single line "a\nb". Text with no CR LF splits on LF and loses a trailing CR per
  // line.
  const bool crlf = text.find("\r\n") != std::string_view::npos;
  const std::string_view separator = crlf ? std::string_view("\r\n") : std::string_view("\n");
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t end = text.find(separator);
    std::string_view line = text.substr(0, end);
    if (!crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines are never returned, including the one after a final separator.
    if (!line.empty()) out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + separator.size());
  }
  return out;
}

// Succeeds only when the whole string is a non-negative decimal that fits in int64. "", "12a",
// "-1" and out-of-range values are all refused.
bool parseNumber(std::string_view s, std::int64_t& out) {
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

bool parseInt(std::string_view s, int& out) {
  std::int64_t v = 0;
  // Nine characters at most, so the value always fits in int. A longer string is refused even when
  // it is only leading zeros.
  if (s.size() > 9 || !parseNumber(s, v)) return false;
  out = static_cast<int>(v);
  return true;
}

// Lowers ASCII A-Z only; every other byte, UTF-8 included, stays as it is.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return out;
}

// "YYYYMMDDHHMMSS" with optional ".sss".
Timestamp parseMlsdTime(std::string_view v) {
  // Any malformed or out-of-range field gives the default Timestamp, whose month 0 marks it
  // invalid. Characters past the fourteenth, such as a ".sss" fraction, are ignored, and a second
  // of 60 is accepted.
  Timestamp t;
  if (v.size() < 14) return t;
  Timestamp r;
  if (!parseInt(v.substr(0, 4), r.year) || !parseInt(v.substr(4, 2), r.month) ||
      !parseInt(v.substr(6, 2), r.day) || !parseInt(v.substr(8, 2), r.hour) ||
      !parseInt(v.substr(10, 2), r.minute) || !parseInt(v.substr(12, 2), r.second))
    return t;
  if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour > 23 || r.minute > 59 ||
      r.second > 60)
    return t;
  return r;
}

// Gives 1..12 for a three-letter English month abbreviation in any letter case, and 0 for anything
// else.
int monthNumber(std::string_view s) {
  static constexpr std::array<std::string_view, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                             "jul", "aug", "sep", "oct", "nov", "dec"};
  if (s.size() != 3) return 0;
  const std::string l = lower(s);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == l) return static_cast<int>(i) + 1;
  return 0;
}

// Up to one trailing '+', '@' or '.' marker is dropped. The first character must be a type letter
// and the other nine must be permission letters or '-'.
bool isModeString(std::string_view s) {
  if (s.size() == 11 && (s[10] == '+' || s[10] == '@' || s[10] == '.')) s.remove_suffix(1);
  if (s.size() != 10) return false;
  if (std::string_view("-dlbcps").find(s[0]) == std::string_view::npos) return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return std::string_view("rwxsStTl-").find(c) != std::string_view::npos; });
}

struct Token {
  std::string_view text;
  size_t end;  // offset just past the token in the line
};

// Stops after max tokens and leaves the rest of the line unscanned. Callers take a name containing
// blanks from the line by offset, not from the tokens.
std::vector<Token> tokens(std::string_view line, size_t max) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size() && out.size() < max) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) break;
    const size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    out.push_back({line.substr(start, i - start), i});
  }
  return out;
}

// Day and "HH:MM" or "YYYY" following the month.
bool parseListTime(int month, std::string_view day, std::string_view timeOrYear, Timestamp& t) {
  // The "HH:MM" form leaves year 0, and the four-character year form leaves hour and minute 0. For
  // example month 3 with "5" and "14:07" gives the 5th of month 3 at 14:07 with no year.
  Timestamp r;
  r.month = month;
  if (!parseInt(day, r.day) || r.day < 1 || r.day > 31) return false;
  const size_t colon = timeOrYear.find(':');
  if (colon == std::string_view::npos) {
    if (!parseInt(timeOrYear, r.year) || timeOrYear.size() != 4) return false;
  } else if (!parseInt(timeOrYear.substr(0, colon), r.hour) ||
             !parseInt(timeOrYear.substr(colon + 1), r.minute) || r.hour > 23 || r.minute > 59) {
    return false;
  }
  t = r;
  return true;
}

bool parseListLine(std::string_view line, Entry& e) {
  // mode links owner group size month day time: the name starts after the time field.
  const std::vector<Token> t = tokens(line, 9);
  // Six tokens at least: mode, size, month, day and time, plus a first name token.
  if (t.size() < 6 || !isModeString(t[0].text)) return false;
  // Find the month; the size is just before it (some servers leave out the group).
  for (size_t m = 2; m + 2 < t.size(); ++m) {
    const int month = monthNumber(t[m].text);
    std::int64_t size = 0;
    if (!month || !parseNumber(t[m - 1].text, size)) continue;
    Timestamp time;
    if (!parseListTime(month, t[m + 1].text, t[m + 2].text, time)) continue;
    const size_t nameStart = t[m + 2].end + 1;  // exactly one blank: names may begin with blanks
    // A time field that ends the line leaves no name, so the line is refused.
    if (nameStart >= line.size()) return false;
    std::string_view name = line.substr(nameStart);
    const char type = t[0].text[0];
    e = Entry{};
    e.folder = type == 'd';
    e.link = type == 'l';
    if (e.link) {
      // Only links are split at the first " -> " into name and target.
      const size_t arrow = name.find(" -> ");
      if (arrow != std::string_view::npos) {
        e.linkTarget = std::string(name.substr(arrow + 4));
        name = name.substr(0, arrow);
      }
    }
    if (name.empty()) return false;
    e.name = std::string(name);
    // The third mode character is the owner's write bit; for example "dr-xr-xr-x" gives a
    // read-only folder.
    e.readOnly = t[0].text[2] != 'w';
    e.size = size;
    e.modified = time;
    return true;
  }
  return false;
}

bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "MM-DD-YY" or "MM-DD-YYYY" (also with '/').
bool parseDosDate(std::string_view s, Timestamp& t) {
  // The separators must sit at offsets 2 and 5, and the field must be 8 or 10 characters long.
  const size_t first = s.find_first_of("-/");
  if (first != 2) return false;
  const size_t second = s.find_first_of("-/", first + 1);
  if (second != 5 || (s.size() != 8 && s.size() != 10)) return false;
  Timestamp r;
  // Digits are checked first, so the parseInt calls below cannot fail and their results go
  // unchecked.
  if (!isDigits(s.substr(0, 2)) || !isDigits(s.substr(3, 2)) || !isDigits(s.substr(6))) return false;
  parseInt(s.substr(0, 2), r.month);
  parseInt(s.substr(3, 2), r.day);
  parseInt(s.substr(6), r.year);
  // Two-digit years pivot at 70: 69 becomes 2069 and 70 becomes 1970.
  if (s.size() == 8) r.year += r.year < 70 ? 2000 : 1900;
  if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31) return false;
  t = r;
  return true;
}

// "10:15AM", "10:15 PM" (the marker as its own token) or "22:15".
bool parseDosTime(std::string_view s, std::string_view marker, Timestamp& t) {
  // With no separate marker token, an AM or PM suffix glued to the time is split off.
  if (marker.empty() && s.size() > 2) {
    const std::string tail = lower(s.substr(s.size() - 2));
    if (tail == "am" || tail == "pm") {
      marker = s.substr(s.size() - 2);
      s.remove_suffix(2);
    }
  }
  const size_t colon = s.find(':');
  // The hour has one or two characters and the minutes exactly two.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || s.size() - colon - 1 != 2) return false;
  int hour = 0;
  int minute = 0;
  if (!isDigits(s.substr(0, colon)) || !isDigits(s.substr(colon + 1))) return false;
  parseInt(s.substr(0, colon), hour);
  parseInt(s.substr(colon + 1), minute);
  if (minute > 59) return false;
  if (!marker.empty()) {
    if (hour < 1 || hour > 12) return false;
    const bool pm = lower(marker) == "pm";
    // 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15.
    hour = hour % 12 + (pm ? 12 : 0);
  } else if (hour > 23) {
    return false;
  }
  // Only hour and minute are written, so the date that parseDosDate stored earlier in t is kept.
  t.hour = hour;
  t.minute = minute;
  return true;
}

// The DOS form of Windows servers: "12-05-26  10:15AM       <DIR>          Folder A" or
// "12-05-26  10:15AM                 1234 file.txt". The name follows the blanks after the size.
bool parseDosLine(std::string_view line, Entry& e) {
  const std::vector<Token> t = tokens(line, 5);
  if (t.size() < 4) return false;
  Timestamp time;
  if (!parseDosDate(t[0].text, time)) return false;
  size_t next = 2;
  std::string_view marker;
  // A separate AM or PM token moves the size-or-<DIR> field one token to the right.
  const std::string m = lower(t[2].text);
  if (m == "am" || m == "pm") {
    marker = t[2].text;
    next = 3;
  }
  // After the time there must be the size-or-<DIR> token and at least one name token.
  if (!parseDosTime(t[1].text, marker, time) || t.size() < next + 2) return false;
  Entry r;
  const std::string_view sizeOrDir = t[next].text;
  if (lower(sizeOrDir) == "<dir>") {
    r.folder = true;
  } else if (!parseNumber(sizeOrDir, r.size)) {
    return false;
  }
  // Every blank after the size is skipped, so leading blanks of a DOS name do not survive. This
  // form never sets readOnly or link.
  size_t nameStart = t[next].end;
  while (nameStart < line.size() && isBlank(line[nameStart])) ++nameStart;
  if (nameStart >= line.size()) return false;
  r.name = std::string(line.substr(nameStart));
  r.modified = time;
  e = std::move(r);
  return true;
}

bool parseMlsdLine(std::string_view line, Entry& e) {
  // The first "; " ends the facts, so a name may contain semicolons. The facts keep their final
  // ';' so that the loop splits each fact the same way.
  const size_t sep = line.find("; ");
  if (sep == std::string_view::npos) return false;
  std::string_view facts = line.substr(0, sep + 1);
  const std::string_view name = line.substr(sep + 2);
  if (name.empty()) return false;
  Entry r;
  r.name = std::string(name);
  std::string type;
  std::string perm;
  bool hasPerm = false;
  while (!facts.empty()) {
    const size_t end = facts.find(';');
    const std::string_view fact = facts.substr(0, end);
    facts.remove_prefix(end == std::string_view::npos ? facts.size() : end + 1);
    const size_t eq = fact.find('=');
    // Facts without '=' are ignored, as are keys other than the five below. Keys compare in any
    // letter case.
    if (eq == std::string_view::npos) continue;
    const std::string key = lower(fact.substr(0, eq));
    const std::string_view value = fact.substr(eq + 1);
    if (key == "type") {
      type = lower(value);
    } else if (key == "size") {
      std::int64_t size = 0;
      // An unparsable size leaves the default -1.
      if (parseNumber(value, size)) r.size = size;
    } else if (key == "modify") {
      r.modified = parseMlsdTime(value);
    } else if (key == "unique") {
      r.unique = std::string(value);
    } else if (key == "perm") {
      perm = lower(value);
      hasPerm = true;
    }
  }
  // The current and parent folder entries are refused here, so they never reach the result.
  if (type == "cdir" || type == "pdir") return false;
  // "OS.unix=slink:target" style types name links; treat them as the files they point at.
  r.link = type.rfind("os.unix=slink", 0) == 0 || type.rfind("os.unix=symlink", 0) == 0;
  // Only the "dir" type makes a folder; a link type never does.
  r.folder = type == "dir";
  // A folder is writable when entries may be created in it, a file when it may be written.
  if (hasPerm)
    r.readOnly = r.folder ? perm.find_first_of("cm") == std::string::npos : perm.find('w') == std::string::npos;
  // Without a perm fact readOnly stays false. With one, a folder is read-only lacking both 'c' and
  // 'm' (perm "elr"), and a file lacking 'w'.
  e = std::move(r);
  return true;
}

}  // namespace

// Refused lines are left out; parsing never fails as a whole.
std::vector<Entry> parseMlsd(std::string_view text) {
  std::vector<Entry> out;
  for (const std::string_view line : lines(text)) {
    Entry e;
    if (parseMlsdLine(line, e)) out.push_back(std::move(e));
  }
  return out;
}

std::vector<Entry> parseList(std::string_view text) {
  std::vector<Entry> out;
  // Filled during the loop and consulted only afterwards, so a link resolves whether its target is
  // listed before or after it.
  std::set<std::string> folders;
  for (const std::string_view line : lines(text)) {
    Entry e;
    // The Unix form is tried before the DOS form, and a line matching neither is skipped, "total
    // N" lines included.
    if (!parseListLine(line, e) && !parseDosLine(line, e)) continue;
    if (e.name == "." || e.name == "..") continue;
    if (e.folder) folders.insert(e.name);
    out.push_back(std::move(e));
  }
  for (Entry& e : out)
    if (e.link && folders.count(e.linkTarget)) e.folder = true;
  return out;
}

}  // namespace inet::listing
