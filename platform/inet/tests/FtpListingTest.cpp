/*
 * Tests that the two listing parsers turn each LIST or MLSD line into the expected entry, or into
 * none when the line must be skipped. The line tables are the core: each LineCase row goes through
 * one parser on its own, and expectEntry checks either that nothing came back or that exactly one
 * entry came back with every expected field. The plain tests below the tables cover what one line
 * cannot show. These are time fields, several lines in one text, links that point at a listed
 * folder, and a data file with mixed garbage lines.
 */
#include "platform/inet/FtpListing.h"

#include <QFile>
#include <gtest/gtest.h>

using inet::listing::Entry;
using inet::listing::parseList;
using inet::listing::parseMlsd;

namespace {

// One table row. The label becomes the test name, and the line is given to the parser whole. The
// flags and size are compared only when name is not null.
struct LineCase {
  const char* label;
  const char* line;
  const char* name;  // nullptr: the line is skipped
  bool folder;
  bool link;
  bool readOnly;
  // Expected size, or -1 where the line carries none, as in the "<DIR>" rows and an MLSD line
  // without a size fact.
  std::int64_t size;
};

// The two fixtures add nothing except separate suite names, so that one row type can drive both
// parsers.
class ListLine : public ::testing::TestWithParam<LineCase> {};
class MlsdLine : public ::testing::TestWithParam<LineCase> {};

// If name is null, the parser must return no entry at all. Otherwise it must return exactly one
// entry, and the ASSERT stops the helper before entries[0] is read when the count is wrong.
void expectEntry(const std::vector<Entry>& entries, const LineCase& c) {
  if (!c.name) {
    EXPECT_TRUE(entries.empty());
    return;
  }
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, c.name);
  EXPECT_EQ(entries[0].folder, c.folder);
  EXPECT_EQ(entries[0].link, c.link);
  EXPECT_EQ(entries[0].readOnly, c.readOnly);
  EXPECT_EQ(entries[0].size, c.size);
}

// Each line is given without a trailing line break, so the parsers must accept a last line that
// has no LF.
TEST_P(ListLine, Parses) { expectEntry(parseList(GetParam().line), GetParam()); }
TEST_P(MlsdLine, Parses) { expectEntry(parseMlsd(GetParam().line), GetParam()); }

// The rows require that the column count may vary ("noGroupColumn" has no group column and
// "aclMark" has a '+' after the mode), that "total" lines and "." are dropped, and that a DOS line
// needs a valid date, a number or "<DIR>", and a name.
const LineCase kListLines[] = {
    {"pyftpdlibFolderWithBlank", "drwxr-xr-x   2 root     root         4096 Dec 12 12:37 sub dir", "sub dir",
     true, false, false, 4096},
    {"vsftpdFile", "-rw-r--r--    1 102      105            12 Dec 12 12:37 a.txt", "a.txt", false, false, false,
     12},
    {"yearForm", "-rw-r--r--    1 102      105            12 Jan 03  2023 old.txt", "old.txt", false, false, false,
     12},
    // Exactly one blank separates the time from the name; the rest belongs to the name.
    {"leadingBlankInName", "-rw-r--r--    1 102      105            1 Dec 12 12:37  two  blanks ", " two  blanks ",
     false, false, false, 1},
    {"utf8Name", "-rw-r--r--    1 102      105            5 Dec 12 12:37 caf\xc3\xa9.txt", "caf\xc3\xa9.txt",
     false, false, false, 5},
    {"crAtLineEnd", "-rw-r--r--    1 102      105            5 Dec 12 12:37 cr.txt\r", "cr.txt", false, false,
     false, 5},
    {"linkCutAtArrow", "lrwxrwxrwx   1 root     root            6 Dec 12 12:37 link -> lf.txt", "link", false, true,
     false, 6},
    {"readOnlyFolder", "dr-xr-xr-x   2 root     root         4096 Dec 12 12:37 locked", "locked", true, false, true,
     4096},
    {"noGroupColumn", "-rw-r--r--   1 owner         77 Mar  1 09:05 nogroup.bin", "nogroup.bin", false, false, false,
     77},
    {"aclMark", "-rw-r--r--+  1 root     root           3 Dec 12 12:37 acl", "acl", false, false, false, 3},
    {"totalLine", "total 12", nullptr, false, false, false, 0},
    {"dotEntries", "drwxr-xr-x   2 root     root         4096 Dec 12 12:37 .", nullptr, false, false, false, 0},
    // The DOS form of Windows servers; the name is everything after the blanks that follow the size.
    {"dosFolder", "12-05-26  10:15AM       <DIR>          Folder A", "Folder A", true, false, false, -1},
    {"dosFile", "12-05-26  10:15AM                 1234 file.txt", "file.txt", false, false, false, 1234},
    {"dosFourDigitYear24h", "05-12-2026  22:15                 7 two  blanks.txt", "two  blanks.txt", false, false,
     false, 7},
    {"dosMarkerApart", "05-12-2026  09:15 PM       <DIR>          late", "late", true, false, false, -1},
    {"dosBadDate", "13-45-26  10:15AM                 1 x", nullptr, false, false, false, 0},
    {"dosBadSize", "12-05-26  10:15AM        <FILE>         x", nullptr, false, false, false, 0},
    {"dosNoName", "12-05-26  10:15AM                 1234", nullptr, false, false, false, 0},
    {"noName", "-rw-r--r--    1 102      105            12 Dec 12 12:37", nullptr, false, false, false, 0},
    {"badMonth", "-rw-r--r--    1 102      105            12 Foo 12 12:37 x", nullptr, false, false, false, 0},
};
// Google Test allows only letters, digits and underscores in test names, so each label must keep
// to those characters and be unique within its table.
INSTANTIATE_TEST_SUITE_P(Cases, ListLine, ::testing::ValuesIn(kListLines),
                         [](const auto& info) { return std::string(info.param.label); });

// The MLSD rows require that fact names and values match regardless of case, that the name starts
// after the first "; " and keeps later semicolons, and that cdir and pdir entries are dropped. A
// perm fact such as "r" or "el" makes an entry read-only, while a line with no perm fact stays
// writable.
const LineCase kMlsdLines[] = {
    {"folder", "modify=20261212123743;perm=eldfmMTcp;size=4096;type=dir;unique=fe00ga7227a; sub dir", "sub dir", true,
     false, false, 4096},
    {"file", "modify=20240101000000;perm=radfwMT;size=12;type=file;unique=1; a.txt\r", "a.txt", false, false, false, 12},
    {"readOnlyFile", "perm=r;size=1;type=file; ro.txt", "ro.txt", false, false, true, 1},
    {"readOnlyFolder", "perm=el;type=dir; ro", "ro", true, false, true, -1},
    {"noPermFactIsWritable", "type=file;size=2; plain", "plain", false, false, false, 2},
    {"upperCaseFacts", "Type=DIR;Size=0; Up", "Up", true, false, false, 0},
    {"nameWithSemicolonAndBlank", "type=file;size=1; a; b", "a; b", false, false, false, 1},
    {"currentFolder", "type=cdir;perm=el; /home", nullptr, false, false, false, 0},
    {"parentFolder", "type=pdir;perm=el; ..", nullptr, false, false, false, 0},
    {"noFacts", "just a name", nullptr, false, false, false, 0},
    // A lone CR belongs to the name when lines end with CR LF: it must not cut the name short.
    {"crInsideName", "type=file;size=1; cr\rname.txt\r\n", "cr\rname.txt", false, false, false, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, MlsdLine, ::testing::ValuesIn(kMlsdLines),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FtpListing, TimesAreRead) {
  // This is a leap day with a fractional part. The fraction must not disturb the whole seconds,
  // which stay at 58.
  const auto mlsd = parseMlsd("modify=20240229235958.123;type=file; t");
  ASSERT_EQ(mlsd.size(), 1u);
  EXPECT_EQ(mlsd[0].modified.year, 2024);
  EXPECT_EQ(mlsd[0].modified.day, 29);
  EXPECT_EQ(mlsd[0].modified.second, 58);

  // Here single blanks separate the columns, unlike the aligned columns in the table.
  const auto recent = parseList("-rw-r--r-- 1 a b 1 Sep  7 08:09 t");
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].modified.year, 0);  // no year given: the caller picks it
  EXPECT_EQ(recent[0].modified.month, 9);
  EXPECT_EQ(recent[0].modified.hour, 8);
  EXPECT_EQ(recent[0].modified.minute, 9);
}

// DOS dates are month-day-year: "12-05-26" is 5 December 2026, while "99" gives 1999. On the
// 12-hour clock, 12 AM is hour 0, 12 PM is hour 12, and 01 PM is hour 13. A time without AM or PM
// is read as 24-hour.
TEST(FtpListing, DosTimes) {
  struct Row {
    const char* line;
    int year, month, day, hour, minute;
  } const rows[] = {
      {"12-05-26  10:15AM 1 a", 2026, 12, 5, 10, 15},
      {"12-05-26  12:15AM 1 a", 2026, 12, 5, 0, 15},
      {"12-05-26  12:15PM 1 a", 2026, 12, 5, 12, 15},
      {"01-31-99  01:00PM 1 a", 1999, 1, 31, 13, 0},
      {"01-31-2001  23:59 1 a", 2001, 1, 31, 23, 59},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const auto entries = parseList(row.line);
    ASSERT_EQ(entries.size(), 1u);
    const auto& t = entries[0].modified;
    // Comparing vectors reports all five fields of a failing row at once.
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute}),
              (std::vector<int>{row.year, row.month, row.day, row.hour, row.minute}));
  }
  EXPECT_TRUE(parseList("12-05-26  13:15PM 1 a").empty()) << "no 13 o'clock on a 12-hour clock";
}

// Listings whose lines end with CR LF keep a lone LF or CR inside a name.
TEST(FtpListing, LineBreaksInsideNamesStayInTheName) {
  // The first record holds a bare LF. Lines are split only at CR LF, so "a\nb" stays one name and
  // the second record is still found.
  const auto entries = parseMlsd("type=file;size=1; a\nb\r\ntype=file;size=2; plain\r\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a\nb");
  EXPECT_EQ(entries[1].name, "plain");
  // The unique fact is kept in the entry as given.
  const auto unique = parseMlsd("type=dir;unique=fe00g1; d\r\n");
  ASSERT_EQ(unique.size(), 1u);
  EXPECT_EQ(unique[0].unique, "fe00g1");
}

TEST(FtpListing, LinkToListedFolderIsAFolder) {
  // A link whose target names a folder in the same listing is marked as a folder. A link to a path
  // outside the listing is not, and each name ends before " -> ".
  const auto entries = parseList(
      "drwxr-xr-x 2 a b 4096 Dec 12 12:37 real dir\n"
      "lrwxrwxrwx 1 a b    8 Dec 12 12:37 to dir -> real dir\n"
      "lrwxrwxrwx 1 a b    8 Dec 12 12:37 to elsewhere -> /nowhere\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[1].folder);
  EXPECT_EQ(entries[1].name, "to dir");
  EXPECT_FALSE(entries[2].folder);
}

// A listing mixing garbage, binary bytes and half lines keeps every good line and drops the rest.
TEST(FtpListing, GarbageLinesAreSkipped) {
  // The build supplies the folder of the test data through a macro.
  QFile f(QStringLiteral(TALLOWBY_TEST_DATA "/tests/data/list_with_garbage_lines.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string text = f.readAll().toStdString();
  const auto entries = parseList(text);
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"good one.txt", "good dir"}));
  // No line of that file may pass as an MLSD record.
  EXPECT_TRUE(parseMlsd(text).empty());
}

}  // namespace
