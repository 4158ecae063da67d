// Copying one library as the install run does: the file-system object's errors, and a target that is
// replaced, never written over in place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/com/Error.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/shelvright/FileCopy.h"

namespace {

using shelvright::CopyFile;

class FileCopyTest : public testsupport::TempRootTest {};

TEST_F(FileCopyTest, FailuresCarryTheFileSystemObjectsNumbers) {
  writeFile("src/a.ocx", "new");
  writeFile("dst/a.ocx", "old");
  // A folder named like a library, so the last row copies onto something that is not a file.
  QDir().mkpath(root() + "/dst/folder.ocx");
  const struct {
    const char* name;
    QString from, to;
    bool overwrite;
    int number;
    const char* text;
  } rows[] = {
      {"missing file", root() + "/src/none.ocx", root() + "/dst/none.ocx", true, 53, "File not found"},
      {"missing source folder", root() + "/gone/a.ocx", root() + "/dst/b.ocx", true, 76, "Path not found"},
      {"missing destination folder", root() + "/src/a.ocx", root() + "/gone/a.ocx", true, 76, "Path not found"},
      {"existing, overwrite off", root() + "/src/a.ocx", root() + "/dst/a.ocx", false, 58, "File already exists"},
      {"a folder in the way", root() + "/src/a.ocx", root() + "/dst/folder.ocx", true, 70, "Permission denied"},
  };
  // Each row must throw a com::Error whose number and description match the row; a copy that
  // returns counts as a failure.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      CopyFile(row.from, row.to, row.overwrite);
      ADD_FAILURE() << "copied";
    } catch (const com::Error& e) {
      EXPECT_EQ(row.number, e.number);
      EXPECT_EQ(row.text, e.description);
    }
  }
  // The overwrite-off row was aimed at dst/a.ocx, which must still hold its old bytes.
  EXPECT_EQ("old", testsupport::readFile(root() + "/dst/a.ocx")) << "a refused copy leaves the target alone";
  // Files and hidden files only, so the folder.ocx directory is not listed, but any leftover
  // temporary file, hidden or not, would be.
  EXPECT_EQ(QStringList{"a.ocx"}, QDir(root() + "/dst").entryList(QDir::Files | QDir::Hidden))
      << "no temporary file left behind";
}

TEST_F(FileCopyTest, OverwriteReplacesTheFileAndKeepsItsMode) {
  const QString from = writeFile("src/a.ocx", "new library");
  QFile::setPermissions(from, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // The old target is longer than the new source, so leftover tail bytes would show if the file
  // were written over without truncation.
  const QString to = writeFile("dst/a.ocx", "old library, longer than the new one");
  CopyFile(from, to, true);
  EXPECT_EQ("new library", testsupport::readFile(to));
  // Permissions and modification time are both expected to match the source after the copy.
  EXPECT_EQ(QFile::permissions(from), QFile::permissions(to));
  EXPECT_EQ(QFileInfo(from).lastModified(), QFileInfo(to).lastModified());
}

// A program that has the old library open (loaded) keeps reading the old, whole file.
TEST_F(FileCopyTest, ALoadedTargetIsNotTruncatedUnderItsReader) {
  const QString from = writeFile("src/a.ocx", "new");
  const QString to = writeFile("dst/a.ocx", "the old library as a running program has it loaded");
  QFile loaded(to);
  // The handle is opened before the copy and read after it, so it sees whatever file it was opened
  // on.
  ASSERT_TRUE(loaded.open(QIODevice::ReadOnly));
  CopyFile(from, to, true);
  EXPECT_EQ("the old library as a running program has it loaded", loaded.readAll());
  EXPECT_EQ("new", testsupport::readFile(to));
}

// Source folder = destination folder: the file copied onto itself keeps its bytes.
TEST_F(FileCopyTest, CopyOntoItselfKeepsTheFile) {
  const QString file = writeFile("sys/keybarn3.ocx", "library bytes");
  // The ".." gives a different path text for the same file, so the two paths cannot be told apart
  // by comparing the strings alone.
  CopyFile(file, root() + "/sys/../sys/keybarn3.ocx", true);
  EXPECT_EQ("library bytes", testsupport::readFile(file));
}

}  // namespace
