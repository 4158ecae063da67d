// The archive call against Info-ZIP zip and unzip on the same trees.
#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/testsupport/TempRoot.h"
#include "platform/zip/UnzipLibrary.h"
#include "platform/zip/ZipLibrary.h"
#include "platform/zip/tests/ZipTestSupport.h"

using namespace ziplib;
using namespace ziptest;
using testsupport::readFile;

namespace {

// Base modification time in seconds; makeTree spaces its files 10 seconds apart from it.
constexpr qint64 kBaseTime = 1600000000;

// A 44-byte line repeated 50 times, 2200 bytes that deflate well.
QByteArray textData() { return QByteArray("the quick brown fox jumps over the lazy dog\n").repeated(50); }

// Linear congruential sequence from the fixed seed 12345, keeping the top byte of each state. The
// bytes are the same on every run, and zip stores them rather than deflating them.
QByteArray randomData(int size) {
  QByteArray data(size, '\0');
  quint32 x = 12345;
  for (char& c : data) {
    x = x * 1664525u + 1013904223u;
    c = char(x >> 24);
  }
  return data;
}

class ZipLibraryTest : public testsupport::TempRootTest {
 protected:
  QString src() const { return root() + "/src"; }

  // Hidden names at the top (.hfile, .hid/x) and nested (sub/.y), plus the empty folder emptyd,
  // give the hidden-name and folder-entry rules something to act on.
  void makeTree() {
    putFile(src() + "/a.txt", textData(), kBaseTime);
    putFile(src() + "/bin.dat", randomData(4096), kBaseTime + 10);
    putFile(src() + "/empty.txt", {}, kBaseTime + 20);
    putFile(src() + "/sub/b.c", "int main() { return 0; }\n", kBaseTime + 30);
    putFile(src() + "/sub/deep/c.txt", textData(), kBaseTime + 40);
    putFile(src() + "/sub/.y", "y", kBaseTime + 50);
    putFile(src() + "/.hfile", "h", kBaseTime + 60);
    putFile(src() + "/.hid/x", "x", kBaseTime + 70);
    QDir().mkpath(src() + "/emptyd");
  }

  // Options come by value; rootDir is always src, so names are relative to it. The callbacks go in
  // through ZpInit, the options through ZpSetOptions, and only then does ZpArchive run. An empty
  // password makes the callback answer 1, which an encrypting run turns into ZE_PARMS.
  int zipWith(ZipOptions options, const QString& archive, const std::vector<std::string>& names) {
    options.rootDir = src().toStdString();
    ZipUserFunctions functions;
    functions.print = [this](const char* t, unsigned long n) { return log.print(t, n); };
    functions.password = [this](char* buffer, int size, const char*, const char*) {
      if (password.isEmpty()) return 1;
      qstrncpy(buffer, password.toUtf8().constData(), size_t(size));
      return 0;
    };
    functions.service = service;
    functions.progress = progress;
    ZpInit(functions);
    ZpSetOptions(options);
    // The count comes from the vector, so an empty list passes 0 names.
    return ZpArchive(int(names.size()), archive.toStdString(), names);
  }

  PrintLog log;
  QString password;
  // Empty unless a test sets it; FailuresKeepThePreviousArchive uses it to stop a run at one file.
  std::function<int(const char*, unsigned long)> service;
  std::function<void(double)> progress;
};

// Drops every name with a part starting with "."; for example ".hid/x" and "sub/.y" go, "a.txt"
// stays. This matches systemHidden being false.
QStringList withoutHidden(QStringList names) {
  names.removeIf([](const QString& n) {
    return n.startsWith('.') || n.contains("/.");
  });
  return names;
}

// The names a shell would give zip for "*": the folder's entries sorted by name, dot names only
// when hidden is asked for.
QStringList topLevel(const QString& folder, bool hidden) {
  QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
  if (hidden) filters |= QDir::Hidden;
  return QDir(folder).entryList(filters, QDir::Name);
}

struct PeerRow {
  const char* name;
  int recurse;
  bool junk;
  bool noDirEntries;
  bool hidden;
};

class ZipPeerTest : public ZipLibraryTest, public ::testing::WithParamInterface<PeerRow> {};

// What we write tests clean with unzip and holds the names zip itself takes.
TEST_P(ZipPeerTest, NamesMatchZipAndTimesSurvive) {
  const PeerRow& row = GetParam();
  makeTree();
  ZipOptions options;
  options.recurse = row.recurse;
  options.junkDir = row.junk;
  options.noDirEntries = row.noDirEntries;
  options.systemHidden = row.hidden;
  const QString ours = root() + "/ours.zip";
  ASSERT_EQ(ZE_OK, zipWith(options, ours, {"*"})) << log.lines.join('\n').toStdString();

  // Unix zip leaves "*" to the shell unless it recurses with -R.
  QStringList args{"-q", "-y"};
  if (row.junk) args << "-j";
  if (row.noDirEntries) args << "-D";
  // Run without a shell, "*" reaches zip itself, which with -R matches it at every depth. The
  // other rows pass the top-level names, adding -r when recurse is 1.
  if (row.recurse == 2)
    args << "-R" << root() + "/peer.zip" << "*";
  else
    args << (row.recurse == 1 ? QStringList{"-r"} : QStringList{}) << root() + "/peer.zip" << topLevel(src(), row.hidden);
  ASSERT_EQ(0, runTool("zip", args, src()).exitCode);
  QStringList expected = peerNames(root() + "/peer.zip");
  // zip was given the hidden names, so they are removed from its list when our run leaves them
  // out.
  if (!row.hidden) expected = withoutHidden(expected);
  EXPECT_EQ(expected, peerNames(ours));

  // unzip -t checks every entry's CRC.
  const ToolRun tested = runTool("unzip", {"-t", ours});
  EXPECT_EQ(0, tested.exitCode) << tested.output.toStdString();

  ASSERT_EQ(0, runTool("unzip", {"-q", "-o", ours, "-d", root() + "/out"}).exitCode);
  for (const QString& name : peerNames(ours)) {
    if (name.endsWith('/')) continue;
    // With junked folder names an entry no longer tells which source file it came from, so its
    // content and time are not compared.
    const QString original = row.junk ? QString() : src() + '/' + name;
    if (original.isEmpty()) continue;
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(readFile(original), readFile(root() + "/out/" + name));
    // Modification times must survive a round trip through unzip.
    EXPECT_EQ(modificationTime(original), modificationTime(root() + "/out/" + name));
  }
}

INSTANTIATE_TEST_SUITE_P(Options, ZipPeerTest,
                         ::testing::Values(PeerRow{"RecurseAll", 2, false, false, true},
                                           PeerRow{"RecurseWithoutHidden", 2, false, false, false},
                                           PeerRow{"RecurseNoDirectoryEntries", 2, false, true, true},
                                           PeerRow{"RecurseJunkFolderNames", 2, true, false, true},
                                           PeerRow{"TopLevelOnly", 0, false, false, true},
                                           PeerRow{"TopLevelWithoutHidden", 0, false, false, false},
                                           PeerRow{"WalkMatchedFolders", 1, false, false, true},
                                           PeerRow{"WalkWithoutHidden", 1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZipLibraryTest, ProgressRisesToTheWholeWhileTheArchiveIsWritten) {
  makeTree();
  std::vector<double> seen;
  progress = [&seen](double done) { seen.push_back(done); };
  ZipOptions options;
  options.recurse = 2;
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/a.zip", {"*"}));
  ASSERT_FALSE(seen.empty());
  // Progress never goes back and ends at exactly 1.0.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_DOUBLE_EQ(1.0, seen.back());
  // Written before the archive's lines are printed: the callback is the live one.
  EXPECT_FALSE(log.lines.isEmpty());
}

TEST_F(ZipLibraryTest, PrintsOneLinePerFileAsZipDoes) {
  makeTree();
  ZipOptions options;
  options.recurse = 2;
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/a.zip", {"*"}));
  // Folder entries and empty files show as "stored 0%".
  EXPECT_TRUE(log.lines.contains("  adding: empty.txt (stored 0%)")) << log.lines.join('\n').toStdString();
  EXPECT_TRUE(log.lines.contains("  adding: emptyd/ (stored 0%)"));
  // c.txt is textData, so it must show a deflated line between 90% and 99%.
  EXPECT_TRUE(log.lines.filter(QRegularExpression("^  adding: sub/deep/c\\.txt \\(deflated 9[0-9]%\\)$")).size() == 1)
      << log.lines.join('\n').toStdString();
  // Random data does not shrink: stored, like zip.
  EXPECT_TRUE(log.lines.contains("  adding: bin.dat (stored 0%)"));

  log.lines.clear();
  // quiet suppresses every per-file line, so nothing is printed on success.
  options.quiet = true;
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/b.zip", {"*"}));
  EXPECT_TRUE(log.lines.isEmpty());
}

// The default level packs as tight as zip's own default; a small file is judged by its start,
// a large one by a longer sample.
TEST_F(ZipLibraryTest, DefaultLevelPacksAsTightAsZipsDefault) {
  const QByteArray words = "restore the backup folder of the wizard archive file\n";
  // 300 text files of 20 to 99 copies of a 53-byte line; f299 gets 20 + 299 % 80 = 79 copies, 4187
  // bytes.
  for (int i = 0; i < 300; ++i) putFile(src() + QString("/t/f%1.txt").arg(i), words.repeated(20 + i % 80), kBaseTime);
  putFile(src() + "/random.bin", randomData(200 * 1024), kBaseTime);
  putFile(src() + "/tiny.txt", "changed\n", kBaseTime);
  ZipOptions options;
  options.recurse = 2;
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/ours.zip", {"*"}));
  ASSERT_EQ(0, runTool("zip", {"-r", "-q", root() + "/peer.zip", "."}, src()).exitCode);
  // Our archive may not be larger than the one zip writes at its default level.
  EXPECT_LE(QFileInfo(root() + "/ours.zip").size(), QFileInfo(root() + "/peer.zip").size());
  EXPECT_TRUE(log.lines.contains("  adding: random.bin (stored 0%)")) << log.lines.join('\n').toStdString();
  // tiny.txt is 8 bytes, too short to shrink, so it is stored.
  EXPECT_TRUE(log.lines.contains("  adding: tiny.txt (stored 0%)"));
  EXPECT_EQ(1, log.lines.filter(QRegularExpression("^  adding: t/f299\\.txt \\(deflated 9[0-9]%\\)$")).size());
}

TEST_F(ZipLibraryTest, FreshenReplacesOnlyNewerEntriesAndUpdateAddsNewFiles) {
  makeTree();
  ZipOptions options;
  options.recurse = 2;
  const QString archive = root() + "/a.zip";
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"*"}));
  // a.txt gets new content and a later time, and new.txt is a file the archive lacks.
  putFile(src() + "/a.txt", "changed\n", kBaseTime + 1000);
  putFile(src() + "/new.txt", "new\n", kBaseTime + 1000);
  // A copy of the archive taken before freshening, for zip -f to work on.
  QFile::copy(archive, root() + "/peer.zip");

  log.lines.clear();
  options.freshen = true;
  // Freshen only replaces entries that are already present and older: a.txt is updated, new.txt is
  // not added.
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"*"}));
  EXPECT_EQ(QStringList{"updating: a.txt (stored 0%)"}, log.lines);
  ASSERT_EQ(0, runTool("zip", {"-q", "-f", "-R", root() + "/peer.zip", "*"}, src()).exitCode);
  EXPECT_EQ(peerNames(root() + "/peer.zip"), peerNames(archive));
  EXPECT_EQ("changed\n", runTool("unzip", {"-p", archive, "a.txt"}).output);

  log.lines.clear();
  options.freshen = false;
  options.update = true;
  // Update adds new.txt; a.txt is current again after the freshen, so it is not printed.
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"*"}));
  EXPECT_EQ(QStringList{"  adding: new.txt (stored 0%)"}, log.lines);
  // Nothing newer: nothing to do, as zip -u says.
  log.lines.clear();
  // A second update finds nothing newer and returns ZE_NONE.
  EXPECT_EQ(ZE_NONE, zipWith(options, archive, {"*"})) << log.lines.join('\n').toStdString();
}

TEST_F(ZipLibraryTest, EncryptedArchiveOpensWithZipsPasswordOnly) {
  makeTree();
  ZipOptions options;
  options.recurse = 2;
  options.encrypt = true;
  password = "secret";
  const QString archive = root() + "/e.zip";
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"*"}));
  EXPECT_EQ(0, runTool("unzip", {"-P", "secret", "-t", archive}).exitCode);
  EXPECT_NE(0, runTool("unzip", {"-P", "wrong", "-t", archive}).exitCode);
  EXPECT_EQ(textData(), runTool("unzip", {"-P", "secret", "-p", archive, "a.txt"}).output);

  password.clear();
  // Encryption with no password fails with ZE_PARMS before any archive is created.
  EXPECT_EQ(ZE_PARMS, zipWith(options, root() + "/none.zip", {"*"}));
  EXPECT_FALSE(QFile::exists(root() + "/none.zip"));
}

TEST_F(ZipLibraryTest, LineEndConversionTouchesTextOnly) {
  putFile(src() + "/unix.txt", "one\ntwo\n");
  putFile(src() + "/dos.txt", "one\r\ntwo\r\n");
  putFile(src() + "/bin.dat", QByteArray("a\nb\0c\n", 6));
  ZipOptions options;
  options.lfToCrlf = true;
  // unix.txt gains CR bytes, dos.txt is not doubled, and bin.dat, which holds a NUL byte, is left
  // untouched.
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/l.zip", {"*"}));
  EXPECT_EQ("one\r\ntwo\r\n", runTool("unzip", {"-p", root() + "/l.zip", "unix.txt"}).output);
  EXPECT_EQ("one\r\ntwo\r\n", runTool("unzip", {"-p", root() + "/l.zip", "dos.txt"}).output);
  EXPECT_EQ(QByteArray("a\nb\0c\n", 6), runTool("unzip", {"-p", root() + "/l.zip", "bin.dat"}).output);
  options.lfToCrlf = false;
  options.crlfToLf = true;
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/ll.zip", {"*"}));
  EXPECT_EQ("one\ntwo\n", runTool("unzip", {"-p", root() + "/ll.zip", "dos.txt"}).output);
}

TEST_F(ZipLibraryTest, DeleteRemovesMatchingEntries) {
  makeTree();
  ZipOptions options;
  options.recurse = 2;
  const QString archive = root() + "/d.zip";
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"*"}));
  log.lines.clear();
  options.deleteEntries = true;
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"sub/*"}));
  EXPECT_TRUE(log.lines.contains("deleting: sub/b.c"));
  EXPECT_TRUE(peerNames(archive).filter(QRegularExpression("^sub/")).isEmpty());
  EXPECT_TRUE(peerNames(archive).contains("a.txt"));
  // A pattern that matches no entry deletes nothing and returns ZE_NONE.
  EXPECT_EQ(ZE_NONE, zipWith(options, archive, {"nothing*"}));
}

TEST_F(ZipLibraryTest, LinksAreStoredAsLinks) {
  putFile(src() + "/target.txt", "t");
  ASSERT_EQ(0, symlink("target.txt", QFile::encodeName(src() + "/link").constData()));
  ASSERT_EQ(0, symlink("/etc/passwd", QFile::encodeName(src() + "/outside").constData()));
  ZipOptions options;
  options.recurse = 2;
  ASSERT_EQ(ZE_OK, zipWith(options, root() + "/l.zip", {"*"}));
  // unzip -p prints a link entry's stored target, so this shows the absolute target was kept as
  // text, not read from /etc/passwd.
  EXPECT_EQ("/etc/passwd", runTool("unzip", {"-p", root() + "/l.zip", "outside"}).output);
  ASSERT_EQ(0, runTool("unzip", {"-q", root() + "/l.zip", "-d", root() + "/out"}).exitCode);
  // symLinkTarget gives an absolute path; its last part shows the link still names target.txt.
  EXPECT_EQ("target.txt", QFile::symLinkTarget(root() + "/out/link").section('/', -1));
}

struct FailureRow {
  const char* name;
  int expected;
};

// A failed run returns its code, says why, and leaves an existing archive as it was.
TEST_F(ZipLibraryTest, FailuresKeepThePreviousArchive) {
  makeTree();
  ZipOptions options;
  options.recurse = 2;
  const QString archive = root() + "/keep.zip";
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"*"}));
  const QByteArray before = readFile(archive);

  // A socket cannot be opened for reading, not even by root.
  {
    // A bound Unix socket in src appears in the walk but cannot be opened for reading.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(src() + "/sock");
    // address is zeroed, so a path shorter than sun_path keeps a terminating NUL.
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    log.lines.clear();
    EXPECT_EQ(ZE_OPEN, zipWith(options, archive, {"*"}));
    EXPECT_TRUE(log.lines.join('\n').contains("could not open for reading: sock")) << log.lines.join('\n').toStdString();
    // The archive is unchanged after the failed run.
    EXPECT_EQ(before, readFile(archive));
    // The socket is closed and removed, so later runs in this test do not meet it again.
    close(fd);
    QFile::remove(src() + "/sock");
  }

  // Only when not root: with no permissions the file cannot be read.
  if (geteuid() != 0) {
    QFile::setPermissions(src() + "/a.txt", {});
    EXPECT_EQ(ZE_OPEN, zipWith(options, archive, {"*"}));
    EXPECT_EQ(before, readFile(archive));
    QFile::setPermissions(src() + "/a.txt", QFile::ReadOwner | QFile::WriteOwner);
  }

  // The service callback stops the run at sub/b.c, giving ZE_ABORT.
  service = [](const char* name, unsigned long) { return QByteArray(name) == "sub/b.c" ? 1 : 0; };
  EXPECT_EQ(ZE_ABORT, zipWith(options, archive, {"*"}));
  EXPECT_EQ(before, readFile(archive));
  // Cleared, so the following runs are not stopped.
  service = nullptr;

  // The destination folder cannot hold files.
  putFile(root() + "/plain", "x");
  log.lines.clear();
  EXPECT_EQ(ZE_CREAT, zipWith(options, root() + "/plain/new.zip", {"*"}));
  EXPECT_FALSE(log.lines.isEmpty());

  putFile(root() + "/notzip.zip", "this is no archive");
  // A file that is not an archive fails with ZE_FORM and is left as it was.
  EXPECT_EQ(ZE_FORM, zipWith(options, root() + "/notzip.zip", {"*"}));
  EXPECT_EQ("this is no archive", readFile(root() + "/notzip.zip"));

  // Neither an unmatched pattern nor an empty list gives any work, and no archive file appears.
  EXPECT_EQ(ZE_NONE, zipWith(options, root() + "/nothing.zip", {"no-such-*"}));
  EXPECT_EQ(ZE_NONE, zipWith(options, root() + "/nothing.zip", {}));
  EXPECT_FALSE(QFile::exists(root() + "/nothing.zip"));

  // Junked folder names would put two files under one name.
  putFile(src() + "/sub/a.txt", "second");
  options.junkDir = true;
  EXPECT_EQ(ZE_PARMS, zipWith(options, archive, {"*"}));
  EXPECT_EQ(before, readFile(archive));
}

TEST_F(ZipLibraryTest, ReadOnlyDestinationFolderFailsAndKeepsArchive) {
  // Root can write into a read-only folder, so the check would not hold.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  makeTree();
  ZipOptions options;
  options.recurse = 2;
  const QString archive = root() + "/ro/keep.zip";
  QDir().mkpath(root() + "/ro");
  // The first archive holds only a.txt.
  ASSERT_EQ(ZE_OK, zipWith(options, archive, {"a.txt"}));
  const QByteArray before = readFile(archive);
  // The archive file itself stays writable, but the folder is not. A new archive cannot be created
  // there, so the run fails with ZE_CREAT.
  QFile::setPermissions(root() + "/ro", QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(ZE_CREAT, zipWith(options, archive, {"*"}));
  // Write permission comes back before the content check, leaving the folder as it was.
  QFile::setPermissions(root() + "/ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(before, readFile(archive));
}

}  // namespace
