/*
 * Checks FileListBox against real files made under a temporary root. It covers which entries are
 * listed and in what order, that the chosen file survives a refresh, and how patterns filter. It
 * also checks that bad patterns and paths leave the box unchanged and that a double click is
 * reported.
 */
#include "platform/foldertree/FileListBox.h"
#include "platform/com/Error.h"
#include "platform/testsupport/TempRoot.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using foldertree::FileListBox;

namespace {

class FileListBoxTest : public testsupport::TempRootTest {
 protected:
  // Reads the list back through listCount and list(), the same calls a program would use.
  QStringList items(const FileListBox& box) {
    QStringList out;
    for (int i = 0; i < box.listCount(); ++i) out << box.list(i);
    return out;
  }
};

TEST_F(FileListBoxTest, ListsFilesNotFoldersAndRefreshes) {
  writeFile(QStringLiteral("f/b.txt"), "b");
  writeFile(QStringLiteral("f/A.doc"), "a");
  writeFile(QStringLiteral("f/no extension"), "n");
  writeFile(QStringLiteral("f/.hidden"), "h");
  // This folder's name matches the pattern, to show that folders are never listed.
  QDir(root()).mkpath(QStringLiteral("f/folder.txt"));
  FileListBox box;
  QSignalSpy pathChanged(&box, &FileListBox::pathChange);
  // The trailing '/' is cleaned away, as the next check shows.
  ASSERT_TRUE(box.setPath(root() + "/f/"));
  EXPECT_EQ(box.path(), QDir::cleanPath(root() + "/f"));
  EXPECT_EQ(pathChanged.count(), 1);
  // Sorting ignores case, so "A.doc" comes before "b.txt"; ".hidden" stays out until asked for.
  EXPECT_EQ(items(box), (QStringList{"A.doc", "b.txt", "no extension"}));
  // Nothing is current yet, so there is no file name.
  EXPECT_EQ(box.fileName(), "");

  ASSERT_TRUE(box.setFileName(QStringLiteral("b.txt")));
  EXPECT_EQ(box.fileName(), "b.txt");
  writeFile(QStringLiteral("f/c.txt"), "c");
  box.refresh();
  EXPECT_EQ(items(box), (QStringList{"A.doc", "b.txt", "c.txt", "no extension"}));
  EXPECT_EQ(box.fileName(), "b.txt");  // the chosen file stays chosen

  box.setShowHidden(true);
  EXPECT_TRUE(items(box).contains(".hidden"));
}

TEST_F(FileListBoxTest, PatternsFilter) {
  for (const char* name : {"a.txt", "b.TXT", "c.doc", "d"}) writeFile(QStringLiteral("p/") + name, "x");
  FileListBox box;
  ASSERT_TRUE(box.setPath(root() + "/p"));
  const struct {
    const char* pattern;
    QStringList expected;
  } rows[] = {
      {"*.*", {"a.txt", "b.TXT", "c.doc", "d"}},
      {"*.txt", {"a.txt", "b.TXT"}},
      {"*.txt;*.doc", {"a.txt", "b.TXT", "c.doc"}},
      {"?", {"d"}},
  };
  // Each row sets a new pattern on the same box. "*.*" keeps "d", which has no dot, and "*.txt"
  // takes "b.TXT" too, as matching ignores case.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pattern);
    box.setPattern(QString::fromLatin1(row.pattern));
    EXPECT_EQ(items(box), row.expected);
  }
}

TEST_F(FileListBoxTest, BadPatternRaises380AndKeepsTheList) {
  for (const char* name : {"a.ocx", "b.dll", "c.txt"}) writeFile(QStringLiteral("r/") + name, "x");
  FileListBox box;
  ASSERT_TRUE(box.setPath(root() + "/r"));
  box.setPattern(QStringLiteral("*.ocx; *.dll"));
  // Comma, slash, bar and brackets each fall outside the allowed set; the blank in the accepted
  // pattern is allowed.
  const char* rows[] = {"*.ocx,*.dll", "../*", "*.ocx|*.dll", "[ab].ocx"};
  for (const char* pattern : rows) {
    SCOPED_TRACE(pattern);
    try {
      box.setPattern(QString::fromLatin1(pattern));
      ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number, 380);
      EXPECT_EQ(e.description, "Invalid property value");
    }
    // Each refused pattern leaves the earlier pattern and its list in place.
    EXPECT_EQ(box.pattern(), "*.ocx; *.dll");
    EXPECT_EQ(items(box), (QStringList{"a.ocx", "b.dll"}));
  }
}

TEST_F(FileListBoxTest, BadPathKeepsTheList) {
  writeFile(QStringLiteral("k/keep.txt"), "x");
  FileListBox box;
  ASSERT_TRUE(box.setPath(root() + "/k"));
  // Neither a missing folder nor a file is accepted.
  EXPECT_FALSE(box.setPath(root() + "/missing"));
  EXPECT_FALSE(box.setPath(root() + "/k/keep.txt"));
  EXPECT_EQ(box.path(), QDir::cleanPath(root() + "/k"));
  EXPECT_EQ(items(box), QStringList{"keep.txt"});
}

TEST_F(FileListBoxTest, DoubleClickIsReported) {
  writeFile(QStringLiteral("d/one.txt"), "x");
  FileListBox box;
  ASSERT_TRUE(box.setPath(root() + "/d"));
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QSignalSpy spy(&box, &FileListBox::dblClick);
  const QRect rect = box.visualItemRect(box.item(0));
  // A real double click starts with a press on the same item.
  QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(spy.count(), 1);
  // The click made the item current and selected, so its name is the file name.
  EXPECT_EQ(box.fileName(), "one.txt");
}

}  // namespace
