// The unzip call: archives zip writes, hostile archives, overwrite rules.
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "platform/testsupport/TempRoot.h"
#include "platform/zip/UnzipLibrary.h"
#include "platform/zip/tests/ZipTestSupport.h"

using namespace ziplib;
using namespace ziptest;
using testsupport::readFile;

namespace {

constexpr qint64 kOld = 1500000000;
constexpr qint64 kNew = 1600000000;

// Runs the unzip call on archives under root() and records every callback in the members below, so
// each test can check what was printed, asked, listed and reported besides what landed on disk.
class UnzipLibraryTest : public testsupport::TempRootTest {
 protected:
  // Default extraction folder; unzipWith fills it in only for a real extraction, so list and test
  // runs never create it.
  QString out() const { return root() + "/out"; }

  // Options come by value, so the caller's record is left as it was. extractDir is set to out()
  // only when neither listOnly nor test is set and the caller gave none. Include names pass with
  // their count, and the exclude list is always empty with count 0.
  int unzipWith(UnzipOptions options, const QString& archive, const std::vector<std::string>& include = {}) {
    options.zipFileName = archive.toStdString();
    if (!options.listOnly && !options.test && options.extractDir.empty()) options.extractDir = out().toStdString();
    UnzipUserFunctions functions;
    functions.print = [this](const char* t, unsigned long n) { return log.print(t, n); };
    // Counts every ask. An empty password answers 1, meaning none was entered. Otherwise it copies
    // at most size bytes, the terminator included, and answers 0.
    functions.password = [this](char* buffer, int size, const char*, const char*) {
      ++passwordAsked;
      if (password.isEmpty()) return 1;
      qstrncpy(buffer, password.toUtf8().constData(), size_t(size));
      return 0;
    };
    // Keeps every name the library asks about and answers with the fixture's current answer, which
    // is IDM_REPLACE_NO unless a test sets it.
    functions.replace = [this](char* name, unsigned) {
      asked << QString::fromUtf8(name);
      return answer;
    };
    functions.message = [this](const EntryInfo& e) { listed.push_back(e); };
    // Turns each notice into one line, such as "renamed ../evil as evil" or "left out link". The
    // rows compare whole lists, so order and count both matter.
    functions.notice = [this](const EntryNotice& n) {
      notices << (n.kind == EntryNotice::Renamed ? QString("renamed %1 as %2").arg(n.name.c_str(), n.writtenAs.c_str())
                                                 : QString("left out %1").arg(n.name.c_str()));
    };
    return Wiz_SingleEntryUnzip(int(include.size()), include, 0, {}, options, functions);
  }

  // A tree with folders, a link, modes and times, zipped by Info-ZIP zip.
  QString zipTree(const QStringList& extra = {}) {
    // Each file gets its own modification time, so the restore test can tell them apart; b.bin
    // holds 3000 equal bytes and empty.txt holds none.
    putFile(root() + "/src/a.txt", QByteArray("alpha\n").repeated(100), kNew);
    putFile(root() + "/src/sub/b.bin", QByteArray(3000, '\x7f'), kNew + 2);
    putFile(root() + "/src/sub/deep/empty.txt", {}, kNew + 4);
    // Owner-only mode with execute, so the permission check after extraction compares a mode that
    // differs from the usual default.
    QFile::setPermissions(root() + "/src/sub/b.bin", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A relative link pointing up one folder to a file inside the tree; zip -y stores the link
    // itself, not the file it leads to.
    symlink("../a.txt", QFile::encodeName(root() + "/src/sub/link").constData());
    const QString archive = root() + "/tree.zip";
    // Runs from inside src and names ".", so archive names start below src (a.txt, sub/b.bin).
    // Extra arguments such as -P secret go before the archive name.
    runTool("zip", QStringList{"-q", "-r", "-y"} + extra + QStringList{archive, "."}, root() + "/src");
    return archive;
  }

  PrintLog log;
  // What the notice callback reported, in order.
  QStringList notices;  // what the notice callback reported, in order
  QString password;
  int passwordAsked = 0;
  QStringList asked;
  // Used by the replace callback; the default declines every replacement.
  int answer = IDM_REPLACE_NO;
  std::vector<EntryInfo> listed;
};

TEST_F(UnzipLibraryTest, RestoresZipsArchiveExactly) {
  const QString archive = zipTree();
  UnzipOptions options;
  options.useFolderNames = true;
  // On failure the printed lines are shown, so the library's own message explains the code.
  ASSERT_EQ(PK_OK, unzipWith(options, archive)) << log.lines.join('\n').toStdString();
  EXPECT_EQ(treeNames(root() + "/src"), treeNames(out()));
  for (const QString name : {"a.txt", "sub/b.bin", "sub/deep/empty.txt"}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(readFile(root() + "/src/" + name), readFile(out() + '/' + name));
    EXPECT_EQ(modificationTime(root() + "/src/" + name), modificationTime(out() + '/' + name));
  }
  EXPECT_EQ(QFile::permissions(root() + "/src/sub/b.bin"), QFile::permissions(out() + "/sub/b.bin"));
  // symLinkTarget gives an absolute path; making it relative to out/sub shows the link was
  // restored as written, "../a.txt".
  EXPECT_EQ("../a.txt", QFile::encodeName(QDir(out() + "/sub").relativeFilePath(QFile::symLinkTarget(out() + "/sub/link"))));
  // Deflated entries print "inflating" while stored ones such as the empty file print
  // "extracting", the same wording unzip uses.
  EXPECT_TRUE(log.lines.contains("  inflating: a.txt")) << log.lines.join('\n').toStdString();
  EXPECT_TRUE(log.lines.contains(" extracting: sub/deep/empty.txt"));
}

TEST_F(UnzipLibraryTest, PasswordFromTheCallbackOpensZipsEncryption) {
  const QString archive = zipTree({"-P", "secret"});
  UnzipOptions options;
  options.useFolderNames = true;

  password = "wrong";
  // A wrong password fails the run with IZ_BADPWD and writes neither file.
  EXPECT_EQ(IZ_BADPWD, unzipWith(options, archive));
  EXPECT_FALSE(QFile::exists(out() + "/a.txt"));
  EXPECT_FALSE(QFile::exists(out() + "/sub/b.bin"));
  // No half-written temporary file stays behind either.
  EXPECT_TRUE(treeNames(out()).filter(QRegularExpression("(^|/)\\.")).isEmpty()) << treeNames(out()).join(' ').toStdString();

  // Reset before the good run, so the count covers this run alone.
  password = "secret";
  passwordAsked = 0;
  ASSERT_EQ(PK_OK, unzipWith(options, archive));
  EXPECT_EQ(readFile(root() + "/src/a.txt"), readFile(out() + "/a.txt"));
  EXPECT_EQ(1, passwordAsked) << "a good password is kept for the next entries";

  // An empty password makes the callback answer 1.
  password.clear();
  passwordAsked = 0;
  // Clearing out() makes every entry new again; with files left from the previous run, the default
  // IDM_REPLACE_NO answer could keep them before any password were needed.
  QDir(out()).removeRecursively();
  EXPECT_EQ(IZ_BADPWD, unzipWith(options, archive));
  EXPECT_EQ(1, passwordAsked) << "a refusal holds for the rest of the run";
}

TEST_F(UnzipLibraryTest, ListsEveryEntryWithItsDetails) {
  const QString archive = zipTree({"-P", "pw"});
  UnzipOptions options;
  options.listOnly = true;
  // listOnly leaves extractDir empty, so the folder must not appear.
  ASSERT_EQ(PK_OK, unzipWith(options, archive));
  EXPECT_FALSE(QFile::exists(out()));
  std::map<std::string, EntryInfo> byName;
  for (const EntryInfo& e : listed) byName[e.name] = e;
  ASSERT_EQ(1u, byName.count("a.txt"));
  const EntryInfo& a = byName["a.txt"];
  // "alpha\n" is 6 bytes repeated 100 times, giving 600.
  EXPECT_EQ(600u, a.size);
  EXPECT_EQ("Defl:N", a.method);
  // zip -P encrypts every entry, so the flag must be set.
  EXPECT_EQ(kEncryptedFlag, a.flags & kEncryptedFlag);
  // One short line repeated 100 times packs well, so factor is above 80 and packedSize is below
  // size.
  EXPECT_GT(a.factor, 80u);
  EXPECT_LT(a.packedSize, a.size);
  // Entry times are compared in local time, and only down to the minute.
  const QDateTime local = QDateTime::fromSecsSinceEpoch(kNew);
  EXPECT_EQ(local.date(), QDate(a.year, a.month, a.day));
  EXPECT_EQ(local.time().hour(), a.hour);
  EXPECT_EQ(local.time().minute(), a.minute);
  // Folder entries are listed with their trailing slash.
  EXPECT_EQ(1u, byName.count("sub/"));
  EXPECT_EQ("Stored", byName["sub/deep/empty.txt"].method);
}

TEST_F(UnzipLibraryTest, TestModeChecksEveryCrc) {
  putFile(root() + "/src/plain.txt", "0123456789abcdef0123456789abcdef");
  const QString archive = root() + "/t.zip";
  // -0 stores the file unpacked, so its text appears verbatim in the archive and indexOf can find
  // it.
  ASSERT_EQ(0, runTool("zip", {"-q", "-0", archive, "plain.txt"}, root() + "/src").exitCode);
  UnzipOptions options;
  options.test = true;
  EXPECT_EQ(PK_OK, unzipWith(options, archive));
  EXPECT_TRUE(log.lines.contains("    testing: plain.txt   OK"));

  QByteArray bytes = readFile(archive);
  const qsizetype at = bytes.indexOf("0123456789abcdef");
  ASSERT_GT(at, 0);
  // Changing one data byte leaves the headers intact but breaks the entry's CRC.
  bytes[at + 3] = 'X';
  putFile(archive, bytes);
  log.lines.clear();
  EXPECT_EQ(PK_ERR, unzipWith(options, archive));
  EXPECT_TRUE(log.lines.join('\n').contains("bad CRC")) << log.lines.join('\n').toStdString();
  // Test mode writes nothing, so out() is never created.
  EXPECT_FALSE(QFile::exists(out()));

  // Extracting the same damaged entry leaves nothing behind.
  options.test = false;
  // Extraction meets the same bad CRC, and the damaged file must not stay in out().
  EXPECT_EQ(PK_ERR, unzipWith(options, archive));
  EXPECT_EQ(QStringList{}, treeNames(out()));
}

// One crafted archive with the tree and notices it must produce. In the rows, an entry whose third
// field is true is a link whose data is its target.
struct HostileRow {
  const char* name;
  std::vector<CraftedEntry> entries;
  QStringList expectedInside;  // what the extraction folder holds afterwards
  QStringList notices;         // every entry renamed or left out is reported
};

class HostileArchiveTest : public UnzipLibraryTest, public ::testing::WithParamInterface<HostileRow> {};

// Whatever an archive names, nothing is written outside the extraction folder.
TEST_P(HostileArchiveTest, NothingLandsOutsideTheFolder) {
  // A link target written as OUTSIDE is rewritten to the absolute path of root()/outside, which is
  // only known at run time.
  const HostileRow& row = GetParam();
  QDir().mkpath(root() + "/outside");
  std::vector<CraftedEntry> entries = row.entries;
  for (CraftedEntry& e : entries) {
    if (e.data == "OUTSIDE") e.data = QFile::encodeName(root() + "/outside");
  }
  const QString archive = root() + "/hostile.zip";
  craftArchive(archive, entries);
  UnzipOptions options;
  options.useFolderNames = true;
  options.overwrite = true;
  // The result code is not checked; only where files landed and what was reported count.
  unzipWith(options, archive);
  EXPECT_EQ(QStringList{}, treeNames(root() + "/outside"));
  // Hidden names are listed too, so a leftover temporary file or an entry escaping to root() would
  // show here.
  EXPECT_EQ((QStringList{"hostile.zip", "out", "outside"}),
            QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name));
  EXPECT_EQ(row.expectedInside, treeNames(out())) << log.lines.join('\n').toStdString();
  EXPECT_EQ(row.notices, notices);
}

// Names with ".." parts or a leading "/" lose those parts and are reported as renamed. Links
// leading out of the folder, or through another link, are left out, and a later entry under the
// same name then gets a real folder. An entry with an empty name is reported as "left out "
// followed by nothing, while "./ok" becomes ok without a notice.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileArchiveTest,
    ::testing::Values(
        HostileRow{"ParentPart", {{"../evil", "e"}}, {"evil"}, {"renamed ../evil as evil"}},
        HostileRow{"AbsolutePath", {{"/abs/evil", "e"}}, {"abs/", "abs/evil"}, {"renamed /abs/evil as abs/evil"}},
        HostileRow{"ParentsInside", {{"a/../../evil", "e"}}, {"a/", "a/evil"}, {"renamed a/../../evil as a/evil"}},
        HostileRow{"DeepParents", {{"../../../../../../../../tmp/evil", "e"}}, {"tmp/", "tmp/evil"},
                   {"renamed ../../../../../../../../tmp/evil as tmp/evil"}},
        // The link to an absolute folder is refused; the file goes into a real folder.
        HostileRow{"LinkToAbsoluteThenThrough", {{"link", "OUTSIDE", true}, {"link/file", "f"}}, {"link/", "link/file"},
                   {"left out link"}},
        HostileRow{"LinkUpThenThrough", {{"up", "../outside", true}, {"up/file", "f"}}, {"up/", "up/file"},
                   {"left out up"}},
        HostileRow{"LinkUpAlone", {{"sub/up", "../../outside", true}}, {"sub/"}, {"left out sub/up"}},
        HostileRow{"LinkInsideKept", {{"a.txt", "a"}, {"in", "a.txt", true}}, {"a.txt", "in"}, {}},
        // A link through another link could lead anywhere: refused.
        HostileRow{"LinkThroughLink",
                   {{"d/x", "x"}, {"d/l", ".", true}, {"l2", "d/l/../..", true}},
                   {"d/", "d/l", "d/x"}, {"left out l2"}},
        // A file entry without a name has nowhere to go: left out, and said so.
        HostileRow{"EmptyAndDotNames", {{"./", "", false, true}, {"", "e"}, {"./ok", "k"}}, {"ok"}, {"left out "}}),
    [](const auto& info) { return std::string(info.param.name); });

// A link already in the extraction folder is never written through.
TEST_F(UnzipLibraryTest, ExistingLinkInTheFolderIsNotFollowed) {
  QDir().mkpath(root() + "/outside");
  QDir().mkpath(out());
  // Both links exist before extraction: pre leads to the outside folder and file leads to a path
  // inside it.
  ASSERT_EQ(0, symlink(QFile::encodeName(root() + "/outside").constData(), QFile::encodeName(out() + "/pre").constData()));
  ASSERT_EQ(0, symlink(QFile::encodeName(root() + "/outside/f").constData(), QFile::encodeName(out() + "/file").constData()));
  craftArchive(root() + "/h.zip", {{"pre/file", "x"}, {"file", "y"}});
  UnzipOptions options;
  options.useFolderNames = true;
  options.overwrite = true;
  // pre/file cannot be written through the existing pre link, so the run ends with PK_ERR.
  EXPECT_EQ(PK_ERR, unzipWith(options, root() + "/h.zip"));
  EXPECT_EQ(QStringList{}, treeNames(root() + "/outside"));
  // The link named like an entry is replaced, not followed.
  EXPECT_EQ("y", readFile(out() + "/file"));
  EXPECT_FALSE(QFileInfo(out() + "/file").isSymLink());
}

TEST_F(UnzipLibraryTest, DamagedArchivesFailWithAMessage) {
  const QString good = zipTree();
  const QByteArray bytes = readFile(good);
  struct Row {
    const char* name;
    QByteArray data;
    int expected;
  };
  // Each row must fail with PK_NOZIP. The last row keeps the archive's length but damages its
  // final 22 bytes, where the end-of-central-directory record sits.
  const Row rows[] = {
      {"NotAZip", "just some text, not an archive", PK_NOZIP},
      {"Empty", "", PK_NOZIP},
      {"TruncatedHalf", bytes.left(bytes.size() / 2), PK_NOZIP},
      {"TruncatedTail", bytes.left(bytes.size() - 10), PK_NOZIP},
      {"CentralDirectoryCut", bytes.left(bytes.size() - 22) + bytes.right(22).replace(16, 4, "\xff\xff\x00\x00"),
       PK_NOZIP},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString archive = root() + "/" + row.name + ".zip";
    // Each damaged copy gets its own name, so the archives stay apart.
    putFile(archive, row.data);
    log.lines.clear();
    UnzipOptions options;
    options.useFolderNames = true;
    EXPECT_EQ(row.expected, unzipWith(options, archive));
    // No failure is silent; each prints at least one line.
    EXPECT_FALSE(log.lines.isEmpty());
  }
  log.lines.clear();
  // A missing archive, with default options, fails the same way and says so.
  EXPECT_EQ(PK_NOZIP, unzipWith({}, root() + "/missing.zip"));
  EXPECT_TRUE(log.lines.join('\n').contains("cannot find or open")) << log.lines.join('\n').toStdString();
}

struct OverwriteRow {
  const char* name;
  bool overwrite;
  bool prompt;
  bool newerOnly;
  int answer;
  qint64 existingTime;
  // Which of a.txt and b.txt hold the archive's content afterwards.
  QStringList replaced;  // of a.txt, b.txt (both exist on disk)
  // How many times the replace callback was called.
  int questions;
};

class OverwriteTest : public UnzipLibraryTest, public ::testing::WithParamInterface<OverwriteRow> {};

TEST_P(OverwriteTest, ExistingFilesFollowTheRules) {
  const OverwriteRow& row = GetParam();
  putFile(root() + "/src/a.txt", "new a", kNew);
  putFile(root() + "/src/b.txt", "new b", kNew);
  putFile(root() + "/src/c.txt", "new c", kNew);
  const QString archive = root() + "/o.zip";
  // c.txt exists only in the archive, so it checks that new files are never held back by the
  // overwrite rules.
  ASSERT_EQ(0, runTool("zip", {"-q", archive, "a.txt", "b.txt", "c.txt"}, root() + "/src").exitCode);
  // The files already on disk get the row's time, to be compared with the archived kNew when
  // newerOnly is set.
  putFile(out() + "/a.txt", "old a", row.existingTime);
  putFile(out() + "/b.txt", "old b", row.existingTime);

  UnzipOptions options;
  options.overwrite = row.overwrite;
  options.promptToOverwrite = row.prompt;
  options.extractOnlyNewer = row.newerOnly;
  answer = row.answer;
  // Keeping existing files is not an error: the result is PK_OK in every row.
  EXPECT_EQ(PK_OK, unzipWith(options, archive));
  QStringList replaced;
  for (const QString n : {"a.txt", "b.txt"})
    if (readFile(out() + '/' + n).startsWith("new")) replaced << n;
  EXPECT_EQ(row.replaced, replaced);
  // An existing file kept is an entry left out, and says so.
  QStringList kept;
  for (const QString n : {"a.txt", "b.txt"})
    if (!replaced.contains(n)) kept << "left out " + n;
  EXPECT_EQ(kept, notices);
  EXPECT_EQ(row.questions, asked.size());
  EXPECT_EQ("new c", readFile(out() + "/c.txt")) << "a new file is always written";
}

// Yes and No answer for one file at a time, so both files are asked about (2). All and None hold
// for the rest of the run, so only the first file is asked (1). NewerOnlyKeepsNewer puts the
// existing files 100 seconds after the entries, so they are kept without a question.
INSTANTIATE_TEST_SUITE_P(
    Rules, OverwriteTest,
    ::testing::Values(OverwriteRow{"Never", false, false, false, 0, kOld, {}, 0},
                      OverwriteRow{"Always", true, false, false, 0, kOld, {"a.txt", "b.txt"}, 0},
                      OverwriteRow{"NewerOnlyReplacesOlder", true, false, true, 0, kOld, {"a.txt", "b.txt"}, 0},
                      OverwriteRow{"NewerOnlyKeepsNewer", true, false, true, 0, kNew + 100, {}, 0},
                      OverwriteRow{"AnswerNo", false, true, false, IDM_REPLACE_NO, kOld, {}, 2},
                      OverwriteRow{"AnswerYes", false, true, false, IDM_REPLACE_YES, kOld, {"a.txt", "b.txt"}, 2},
                      OverwriteRow{"AnswerAll", false, true, false, IDM_REPLACE_ALL, kOld, {"a.txt", "b.txt"}, 1},
                      OverwriteRow{"AnswerNone", false, true, false, IDM_REPLACE_NONE, kOld, {}, 1},
                      // Newer-only still asks unless overwriting is allowed, as unzip -u does.
                      OverwriteRow{"NewerOnlyAsks", false, true, true, IDM_REPLACE_NO, kOld, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnzipLibraryTest, IncludeNamesSelectEntries) {
  const QString archive = zipTree();
  struct Row {
    const char* name;
    std::vector<std::string> include;
    bool caseSensitive;
    int expected;
    QStringList files;
  };
  // "*.bin" matches sub/b.bin, so the wildcard spans "/", and the folder sub/ is made for it. With
  // one name unmatched the run returns PK_FIND, but the matched a.txt is still written.
  const Row rows[] = {
      {"ExactName", {"a.txt"}, true, PK_OK, {"a.txt"}},
      {"WildcardSpansFolders", {"*.bin"}, true, PK_OK, {"sub/", "sub/b.bin"}},
      {"CaseSensitiveMisses", {"A.TXT"}, true, PK_FIND, {}},
      {"CaseInsensitiveMatches", {"A.TXT"}, false, PK_OK, {"a.txt"}},
      {"OneUnmatched", {"a.txt", "nothere"}, true, PK_FIND, {"a.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from an empty out(), so trees from earlier rows do not add up.
    QDir(out()).removeRecursively();
    UnzipOptions options;
    options.useFolderNames = true;
    options.caseSensitiveNames = row.caseSensitive;
    EXPECT_EQ(row.expected, unzipWith(options, archive, row.include));
    EXPECT_EQ(row.files, treeNames(out()));
  }
}

TEST_F(UnzipLibraryTest, WithoutFolderNamesFilesLandFlat) {
  const QString archive = zipTree();
  UnzipOptions options;
  options.spaceToUnderscore = true;
  // Without useFolderNames only the last part of each name is used, so sub/b.bin lands as b.bin.
  ASSERT_EQ(PK_OK, unzipWith(options, archive, {"sub/b.bin", "a.txt"}));
  EXPECT_EQ((QStringList{"a.txt", "b.bin"}), treeNames(out()));
}

TEST_F(UnzipLibraryTest, VersionNamesTheEngine) {
  UzpVer2 version;
  UzpVersion2(version);
  EXPECT_EQ(6, version.major);
  // Only the first 9 bytes of betalevel are compared.
  EXPECT_EQ("libzip 1.", QByteArray(version.betalevel, 9));
}

}  // namespace
