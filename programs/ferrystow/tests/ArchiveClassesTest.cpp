// cZip and cUnzip as the wizard drives them, and their callbacks' rules.
#include <sys/stat.h>
#include <utime.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/com/Error.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/ferrystow/cUnzip.h"
#include "programs/ferrystow/cZip.h"
#include "programs/ferrystow/modUnzip.h"
#include "programs/ferrystow/modZip.h"

using testsupport::readFile;

namespace {

// A fixed modification time in seconds since the epoch, stamped on every source file so that
// restored times can be compared.
constexpr qint64 kTime = 1600000000;

class ArchiveClassesTest : public testsupport::TempRootTest {
 protected:
  // Writes a file under src/ and sets its access and modification times to kTime, so the archive
  // stores a known date.
  void put(const QString& relative, const QByteArray& data) {
    const QString full = writeFile("src/" + relative, data);
    struct utimbuf times {time_t(kTime), time_t(kTime)};
    utime(QFile::encodeName(full).constData(), &times);
  }
  // Four files, one of them hidden, on three folder levels, plus an empty folder that only a
  // stored directory entry can keep.
  void makeTree() {
    put("a.txt", QByteArray("some text to pack\n").repeated(40));
    put("sub/b.txt", "b");
    put("sub/deep/c.bin", QByteArray(2000, 'c'));
    put(".hidden", "h");
    QDir().mkpath(root() + "/src/emptyd");
  }
  // The backup as the wizard sets it up.
  void setUpBackup(cZip& zip, const QString& archive) {
    zip.setZipFile(archive);
    zip.setBasePath(root() + "/src");
    zip.ClearFileSpecs();
    zip.AddFileSpec("*");
    zip.setStoreFolderNames(true);
    zip.setRecurseSubDirs(true);
    zip.setStoreDirectories(true);
    zip.setFreshenFiles(false);
    zip.setIncludeSystemAndHiddenFiles(true);
  }
  // Lists an archive's entry names with the system unzip tool, sorted, to check the archive from
  // outside these classes.
  QStringList peerNames(const QString& archive) {
    QProcess p;
    p.start("unzip", {"-Z1", archive});
    p.waitForFinished();
    QStringList names = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
  }
};

TEST_F(ArchiveClassesTest, PropertiesMapOntoTheOptionsRecord) {
  cZip zip;
  EXPECT_FALSE(zip.StoreDirectories());
  EXPECT_FALSE(zip.StoreFolderNames());
  EXPECT_FALSE(zip.RecurseSubDirs());
  // A new cZip stores no folder entries and drops paths, at level 0.
  EXPECT_TRUE(zip.Options().noDirEntries);
  EXPECT_TRUE(zip.Options().junkDir);
  EXPECT_EQ(0, zip.Options().level);

  zip.setRecurseSubDirs(true);
  // Recursion is the record's value 2, not a plain true.
  EXPECT_EQ(2, zip.Options().recurse);
  zip.setFreshenFiles(true);
  // FreshenFiles maps onto the record's update flag, so reading FreshenFiles back gives false
  // while UpdateOnlyIfNewer gives true.
  EXPECT_TRUE(zip.Options().update);
  EXPECT_FALSE(zip.Options().freshen);
  EXPECT_FALSE(zip.FreshenFiles());
  EXPECT_TRUE(zip.UpdateOnlyIfNewer());

  struct Row {
    int level;
    bool quiet;
    bool verbose;
  };
  // Level 0 is quiet, 1 is verbose, and 2 is neither.
  for (const Row row : {Row{0, true, false}, Row{1, false, true}, Row{2, false, false}}) {
    SCOPED_TRACE(row.level);
    zip.setMessageLevel(row.level);
    EXPECT_EQ(row.quiet, zip.Options().quiet);
    EXPECT_EQ(row.verbose, zip.Options().verbose);
    EXPECT_EQ(row.level, zip.MessageLevel());
  }

  zip.AddFileSpec("*");
  zip.AddFileSpec("sub/*.txt");
  EXPECT_EQ(2, zip.FileSpecCount());
  // File specs are counted from 1; an index past the end gives an empty string.
  EXPECT_EQ("sub/*.txt", zip.FileSpec(2));
  EXPECT_EQ("", zip.FileSpec(3));
  zip.ClearFileSpecs();
  EXPECT_EQ(0, zip.FileSpecCount());
}

TEST_F(ArchiveClassesTest, PrintCallbackBoundsAndSlashes) {
  cZip zip;
  cUnzip unzip;
  QStringList seen;
  QObject::connect(&zip, &cZip::Progress, [&](int count, const QString& text) {
    EXPECT_EQ(1, count);
    seen << text;
  });
  QObject::connect(&unzip, &cUnzip::Progress, [&](int, const QString& text) { seen << "u:" + text; });
  modZip::Target = &zip;
  modUnzip::Target = &unzip;
  const std::string big(32000, 'x');
  struct Row {
    const char* name;
    std::string text;
    QStringList expected;
  };
  // Texts of length 1 and 32000 are dropped by both callbacks; lengths 2 and 31999 pass, and
  // slashes turn into backslashes.
  const Row rows[] = {
      {"LengthOne", "x", {}},
      {"LengthTwo", "ab", {"ab", "u:ab"}},
      {"Length32000", big, {}},
      {"Length31999", big.substr(1), {QString(31999, 'x'), "u:" + QString(31999, 'x')}},
      {"LeadingSlash", "/abs/name", {"\\abs\\name", "u:\\abs\\name"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    seen.clear();
    // The length is passed without the terminating zero, as size() gives it.
    modZip::ZDLLPrnt(row.text.c_str(), row.text.size());
    modUnzip::UzDLLPrnt(row.text.c_str(), row.text.size());
    EXPECT_EQ(row.expected, seen);
  }
  modZip::Target = nullptr;
  modUnzip::Target = nullptr;
}

TEST_F(ArchiveClassesTest, PasswordCallbackRules) {
  cUnzip unzip;
  QStringList answers;
  bool cancel = false;
  int asked = 0;
  QObject::connect(&unzip, &cUnzip::PasswordRequest, [&](QString& password, bool& cancelled) {
    ++asked;
    password = answers.takeFirst();
    cancelled = cancel;
  });
  modUnzip::Target = &unzip;
  char buffer[300];

  // Blanks around the answer are trimmed before it is copied.
  answers = {"  secret  "};
  EXPECT_EQ(0, modUnzip::UzDLLPass(buffer, sizeof buffer, "", ""));
  EXPECT_STREQ("secret", buffer);

  answers = {QString(300, 'p')};
  EXPECT_EQ(0, modUnzip::UzDLLPass(buffer, sizeof buffer, "", ""));
  // A 300-character answer in a 300-byte buffer keeps 254 bytes.
  EXPECT_EQ(254u, strlen(buffer));
  answers = {QString(300, 'p')};
  EXPECT_EQ(0, modUnzip::UzDLLPass(buffer, 10, "", ""));
  EXPECT_EQ(9u, strlen(buffer)) << "never more than the buffer holds";

  answers = {"\tsecret\t "};
  EXPECT_EQ(0, modUnzip::UzDLLPass(buffer, sizeof buffer, "", ""));
  EXPECT_STREQ("\tsecret\t", buffer) << "only blanks are trimmed";
  answers = {QString::fromUtf8("\xc3\xa9\xc3\xa9\xc3\xa9")};  // three two-byte characters
  EXPECT_EQ(0, modUnzip::UzDLLPass(buffer, 6, "", ""));
  EXPECT_STREQ("\xc3\xa9\xc3\xa9", buffer) << "cut between characters, not inside one";

  // An answer of blanks only counts as a refusal: the result is 1.
  answers = {"   "};
  EXPECT_EQ(1, modUnzip::UzDLLPass(buffer, sizeof buffer, "", ""));
  asked = 0;
  EXPECT_EQ(1, modUnzip::UzDLLPass(buffer, sizeof buffer, "", ""));
  EXPECT_EQ(0, asked) << "refused once, not asked again in this run";
  modUnzip::Target = nullptr;
}

TEST_F(ArchiveClassesTest, ReplaceCallbackStartsAtNoAndShowsBackslashes) {
  cUnzip unzip;
  QString shown;
  QObject::connect(&unzip, &cUnzip::OverwritePrompt, [&](const QString& name, int& response) {
    shown = name;
    // The listener first sees 100, the answer UzDLLRep starts with.
    EXPECT_EQ(100, response);
  });
  modUnzip::Target = &unzip;
  char name[64] = "dir/sub/file.txt";
  EXPECT_EQ(100, modUnzip::UzDLLRep(name, sizeof name));
  EXPECT_EQ("dir\\sub\\file.txt", shown);
  QObject::disconnect(&unzip, nullptr, nullptr, nullptr);
  // The listener's answer is what the library gets back: 103 here.
  QObject::connect(&unzip, &cUnzip::OverwritePrompt, [](const QString&, int& response) { response = 103; });
  EXPECT_EQ(103, modUnzip::UzDLLRep(name, sizeof name));
  modUnzip::Target = nullptr;
}

TEST_F(ArchiveClassesTest, BackupAndRestoreAsTheWizardDoes) {
  makeTree();
  cZip zip;
  QStringList progress;
  QObject::connect(&zip, &cZip::Progress, [&](int, const QString& text) { progress << text; });
  const QString archive = root() + "/backup.qzb";
  setUpBackup(zip, archive);
  // A full backup as the wizard runs it; LastResult 0 means success.
  zip.Zip();
  EXPECT_EQ(0, zip.LastResult());
  // Folders appear with a trailing slash, and both the hidden file and the empty folder are kept.
  EXPECT_EQ((QStringList{".hidden", "a.txt", "emptyd/", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.bin"}),
            peerNames(archive));
  // Progress texts carry backslashes, since ZDLLPrnt turns slashes into them.
  EXPECT_TRUE(progress.contains("  adding: sub\\deep\\c.bin (deflated 99%)")) << progress.join('\n').toStdString();

  cUnzip unzip;
  unzip.setZipFile(archive);
  unzip.Directory();
  // Seven entries, three of them folders, leave four listed files.
  ASSERT_EQ(4, unzip.FileCount()) << "folders have no file name and are skipped";
  int c = 0;
  // Entries are numbered from 1, so 0 means not found.
  for (int i = 1; i <= unzip.FileCount(); ++i)
    if (unzip.Filename(i) == "c.bin") c = i;
  ASSERT_GT(c, 0);
  EXPECT_EQ("sub/deep", unzip.FileDirectory(c));
  EXPECT_EQ(2000, unzip.FileSize(c));
  // 2000 equal bytes pack into under 100, a ratio of 99 percent.
  EXPECT_EQ(99, unzip.FileCompressionRatio(c));
  EXPECT_LT(unzip.FilePackedSize(c), 100);
  EXPECT_EQ("Defl:N", unzip.FileCompressionMethod(c));
  // Second is 0 because the listing carries only hours and minutes.
  EXPECT_EQ(0, unzip.FileDate(c).time().second());
  EXPECT_EQ(QDateTime::fromSecsSinceEpoch(kTime).date(), unzip.FileDate(c).date());
  EXPECT_FALSE(unzip.FileEncrypted(c));
  EXPECT_TRUE(unzip.FileSelected(c));
  int a = 0;
  for (int i = 1; i <= unzip.FileCount(); ++i)
    if (unzip.Filename(i) == "a.txt") a = i;
  EXPECT_EQ("", unzip.FileDirectory(a)) << "a name without \"/\" has an empty folder";

  // Every entry selected: an empty include list extracts everything.
  EXPECT_EQ(QStringList{}, unzip.IncludeNames());
  unzip.setUnzipFolder(root() + "/restored");
  unzip.setPromptToOverwrite(true);
  unzip.setUseFolderNames(true);
  unzip.setCaseSensitiveFileNames(true);
  // The tree is restored with its folder names into a new folder, with PromptToOverwrite on.
  EXPECT_TRUE(unzip.Unzip());
  EXPECT_EQ(0, unzip.LastResult());
  for (const QString name : {"a.txt", "sub/b.txt", "sub/deep/c.bin", ".hidden"}) {
    EXPECT_EQ(readFile(root() + "/src/" + name), readFile(root() + "/restored/" + name)) << name.toStdString();
    // The restore also sets each file's modification time back to kTime.
    EXPECT_EQ(QFileInfo(root() + "/src/" + name).lastModified(), QFileInfo(root() + "/restored/" + name).lastModified());
  }

  // Restoring again: the wizard's preset answer 100 keeps every existing file.
  QStringList asked;
  QObject::connect(&unzip, &cUnzip::OverwritePrompt, [&](const QString& name, int&) { asked << name; });
  QFile::remove(root() + "/restored/sub/b.txt");
  // put writes under src/, so "../restored" lands in the restored tree.
  put("../restored/a.txt", "changed");
  EXPECT_TRUE(unzip.Unzip());
  // The changed file is kept and the removed one comes back, while the listener leaves every
  // answer unchanged.
  EXPECT_EQ("changed", readFile(root() + "/restored/a.txt"));
  EXPECT_EQ("b", readFile(root() + "/restored/sub/b.txt"));
  EXPECT_TRUE(asked.contains("a.txt"));
  // Both a changed and an unchanged existing file prompt, with backslashed names.
  EXPECT_TRUE(asked.contains("sub\\deep\\c.bin"));

  // Only the selected entries.
  unzip.setFileSelected(c, false);
  QStringList expected;
  for (int i = 1; i <= unzip.FileCount(); ++i)
    if (i != c) expected << (unzip.FileDirectory(i).isEmpty() ? unzip.Filename(i) : unzip.FileDirectory(i) + "/" + unzip.Filename(i));
  // Deselecting one entry turns the include list into the folder/name of every other entry, in
  // list order.
  EXPECT_EQ(expected, unzip.IncludeNames());
  unzip.setUnzipFolder(root() + "/partial");
  EXPECT_TRUE(unzip.Unzip());
  EXPECT_FALSE(QFile::exists(root() + "/partial/sub/deep/c.bin"));
  EXPECT_TRUE(QFile::exists(root() + "/partial/sub/b.txt"));

  // Setting the archive again empties the list.
  unzip.setZipFile(archive);
  EXPECT_EQ(0, unzip.FileCount());
}

TEST_F(ArchiveClassesTest, FailedBackupKeepsItsResult) {
  makeTree();
  cZip zip;
  const QString archive = root() + "/backup.qzb";
  setUpBackup(zip, archive);
  zip.Zip();
  ASSERT_EQ(0, zip.LastResult());
  const QByteArray before = readFile(archive);
  // An archive path inside a file cannot be created, so this backup fails.
  setUpBackup(zip, root() + "/backup.qzb/inside.qzb");
  zip.Zip();
  EXPECT_NE(0, zip.LastResult());
  zip.setBasePath(root() + "/no-such-folder");
  zip.setZipFile(archive);
  zip.Zip();
  // A base folder that does not exist gives 12, and the earlier archive is left byte for byte as
  // it was.
  EXPECT_EQ(12, zip.LastResult());
  EXPECT_EQ(before, readFile(archive));

  cUnzip unzip;
  unzip.setZipFile(root() + "/missing.qzb");
  unzip.setUnzipFolder(root() + "/out");
  EXPECT_FALSE(unzip.Unzip());
  // A missing archive gives 9, and Unzip returns false.
  EXPECT_EQ(9, unzip.LastResult());
}

TEST_F(ArchiveClassesTest, NameListsHoldAtMost1023Names) {
  makeTree();
  cZip zip;
  setUpBackup(zip, root() + "/many.qzb");
  zip.ClearFileSpecs();
  // 1022 names that match nothing plus one real name make 1023, the most accepted.
  for (int i = 0; i < 1022; ++i) zip.AddFileSpec(QString("no-such-%1").arg(i));
  zip.AddFileSpec("a.txt");
  EXPECT_NO_THROW(zip.Zip());
  EXPECT_EQ(0, zip.LastResult());
  // A 1024th name makes Zip throw error 9 naming the limit.
  zip.AddFileSpec("sub");
  try {
    zip.Zip();
    ADD_FAILURE() << "1024 names were accepted";
  } catch (const com::Error& e) {
    EXPECT_EQ(9, e.number);
    EXPECT_TRUE(e.description.contains("1023"));
  }
}

TEST_F(ArchiveClassesTest, AnErrorInsideTheUnzipCallIsRaisedAgain) {
  makeTree();
  QProcess peer;
  peer.setWorkingDirectory(root() + "/src");
  // The system zip tool makes an archive with password pw, so Unzip calls the password callback.
  peer.start("zip", {"-q", "-P", "pw", root() + "/enc.zip", "a.txt"});
  ASSERT_TRUE(peer.waitForFinished());
  cUnzip unzip;
  unzip.setZipFile(root() + "/enc.zip");
  unzip.setUnzipFolder(root() + "/out");
  QObject::connect(&unzip, &cUnzip::PasswordRequest,
                   [](QString&, bool&) { throw com::Error(5, "handler", "the handler failed"); });
  try {
    unzip.Unzip();
    ADD_FAILURE() << "no error raised";
  } catch (const com::Error& e) {
    EXPECT_EQ(5, e.number);
    EXPECT_EQ(QCoreApplication::applicationName() + ".VBUnzip", e.source);
    EXPECT_EQ("the handler failed", e.description);
  }
  EXPECT_EQ(-1, unzip.LastResult());
  // After the error Target is null and nothing was extracted.
  EXPECT_EQ(nullptr, modUnzip::Target);
  EXPECT_FALSE(QFile::exists(root() + "/out/a.txt"));

  int major = 0, minor = 0, revision = 0;
  QString date, extra;
  // GetVersion still answers on the same object after the failed call.
  unzip.GetVersion(major, minor, revision, date, extra);
  EXPECT_EQ(6, major);
  EXPECT_EQ(10, extra.size());
}

}  // namespace
