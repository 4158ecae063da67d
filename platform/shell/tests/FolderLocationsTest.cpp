/*
 * Checks the special-folder lookup against a temporary root. Every constant yields either an
 * absolute path without a trailing slash or nothing. Known constants map to fixed places under the
 * root. Asking to create a folder makes it on disk.
 */
#include <QDir>
#include <QFileInfo>
#include <set>

#include "platform/shell/FolderLocations.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace shell;

class SpecialFoldersTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // The person's places resolve under the test's own home.
    oldHome_ = qgetenv("HOME");
    // HOME points at the root, so the person's folders, such as Documents and Music, land inside
    // it.
    qputenv("HOME", root().toUtf8());
  }
  void TearDown() override {
    qputenv("HOME", oldHome_);
    TempRootTest::TearDown();
  }
  QByteArray oldHome_;
};

TEST_F(SpecialFoldersTest, EveryConstantGivesAPathWithoutTrailingSlashOrNothing) {
  const auto& all = allSpecialFolders();
  EXPECT_EQ(all.size(), 47u);
  std::set<int> numbers;
  for (SpecialFolders folder : all) {
    SCOPED_TRACE(int(folder));
    // Collecting the numbers in a set shows that no two constants share a value.
    numbers.insert(folder);
    // FLAG_DONT_VERIFY asks for the path even when the folder does not exist, so only constants
    // with no path at all come back empty.
    const QString path = SHGetSpecialFolderPath(folder | FLAG_DONT_VERIFY);
    if (path.isEmpty()) continue;
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    EXPECT_FALSE(path.endsWith(u'/')) << path.toStdString();
  }
  EXPECT_EQ(numbers.size(), all.size());
}

TEST_F(SpecialFoldersTest, KnownPlaces) {
  struct Row {
    int folder;
    QString expected;  // relative to the root; "-" for no path
  };
  const Row rows[] = {
      {WINDOWS, "windows"},
      {SYSTEM, "windows/system"},
      {SYSTEMX, "windows/system"},
      {PROGRAM_FILES, "Program Files"},
      {PROGRAM_FILES_COMMON, "Program Files/Common Files"},
      {FAVORITES, "windows/Favorites"},
      {COMMON_DOCUMENTS, "windows/All Users/Documents"},
      {DESKTOP, "-"},  // the person's desktop does not exist yet
      {PERSONAL | FLAG_DONT_VERIFY, "Documents"},
      {PERSONAL | FLAG_CREATE, "Documents"},
      {PROFILE, ""},
      {DRIVES, "-"},
      {NETWORK, "-"},
      {PRINTERS, "-"},
      {BITBUCKET, "-"},
      {CONTROLS, "-"},
      {INTERNET, "-"},
      {0x0C, "-"},  // not one of the constants
      {0xFE, "-"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder);
    // "-" means no path, "" means the root itself (as for PROFILE), and anything else is joined to
    // the root and cleaned the way the lookup returns it.
    const QString expected = row.expected == "-" ? QString()
                             : row.expected.isEmpty() ? QDir::cleanPath(root())
                                                      : QDir::cleanPath(root() + '/' + row.expected);
    EXPECT_EQ(SHGetSpecialFolderPath(row.folder).toStdString(), expected.toStdString());
    // Without FLAG_DONT_VERIFY, a returned path must already exist as a folder.
    if (!expected.isEmpty() && !(row.folder & FLAG_DONT_VERIFY)) {
      EXPECT_TRUE(QFileInfo(expected).isDir());
    }
  }
}

TEST_F(SpecialFoldersTest, CreateArgumentMakesTheFolder) {
  const QString music = QDir::cleanPath(root() + "/Music");
  // Music does not exist at first, so without create the lookup gives nothing. With create it
  // makes the folder, and a plain lookup then finds it.
  EXPECT_EQ(SHGetSpecialFolderPath(MYMUSIC, false), QString());
  EXPECT_EQ(SHGetSpecialFolderPath(MYMUSIC, true), music);
  EXPECT_EQ(SHGetSpecialFolderPath(MYMUSIC, false), music);
}

}  // namespace
