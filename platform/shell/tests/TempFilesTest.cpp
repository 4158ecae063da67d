/*
 * Tests the temporary folder and GetTempFileName against a temporary root. Names carry three
 * prefix characters and one to four hex digits. New files are empty and never repeat, existing
 * files are skipped, and a given number only forms a name.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <set>

#include "platform/shell/TempFiles.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace shell;

class TempFilesTest : public testsupport::TempRootTest {};

TEST_F(TempFilesTest, TempPathIsTheRootsTempFolderWithTrailingSlash) {
  const QString path = GetTempPath();
  EXPECT_EQ(path, QDir::cleanPath(root()) + "/windows/temp/");
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(TempFilesTest, NewFilesAreEmptyUniqueAndCarryThePrefix) {
  // There are one to four digits because the number is masked to 0xFFFF and printed in upper-case
  // hex without leading zeros.
  const QRegularExpression name(QStringLiteral("^api[0-9A-F]{1,4}\\.tmp$"));
  std::set<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString path = GetTempFileName(GetTempPath(), QStringLiteral("api"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_TRUE(seen.insert(path).second) << "name handed out twice: " << path.toStdString();
    if (i % 2) QFile::remove(path);  // a freed name is not handed out again
  }
}

TEST_F(TempFilesTest, ExistingFilesAreNeverTaken) {
  // Fill a stretch of candidate names first; every new file must avoid them.
  const QString folder = path("crowded/x");
  QDir().mkpath(folder);
  std::set<QString> taken;
  // Numbers 1 to 0xFFF (4095) of the 65535 candidates are occupied by one-byte files, so some
  // candidates collide and the creation loop must retry.
  for (unsigned n = 1; n <= 0xFFF; ++n) {
    const QString p = GetTempFileName(folder, "api", n);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    taken.insert(p);
  }
  for (int i = 0; i < 50; ++i) {
    const QString p = GetTempFileName(folder, "api");
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(taken.count(p), 0u);
    // Size 0 shows the file was newly created and is not one of the one-byte files already there.
    EXPECT_EQ(QFileInfo(p).size(), 0);
  }
}

TEST_F(TempFilesTest, OddArguments) {
  EXPECT_EQ(GetTempFileName(path("missing/folder"), "api"), QString());
  const QString named = GetTempFileName(GetTempPath(), "prefix", 0xAB);
  EXPECT_EQ(QFileInfo(named).fileName(), "preAB.tmp");  // only the first three characters
  EXPECT_FALSE(QFileInfo::exists(named));                // a given number creates nothing
}

}  // namespace
