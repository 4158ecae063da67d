/*
 * Checks FolderTree against a small tree of folders made under a temporary root. It covers what
 * folderChosen carries and that the top items stand for home and "/". It also checks that refused
 * paths emit nothing and that refresh shows folders made later.
 */
#include "platform/foldertree/FolderTree.h"
#include "platform/testsupport/TempRoot.h"

#include <QDir>
#include <QSignalSpy>

using foldertree::Folder;
using foldertree::FolderTree;

namespace {

class FolderTreeTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Makes a nested folder with a blank in its name, a hidden folder and a plain file, which
    // chooseFolder must refuse.
    QDir(root()).mkpath(QStringLiteral("tree/sub one/deeper"));
    QDir(root()).mkpath(QStringLiteral("tree/.hidden"));
    writeFile(QStringLiteral("tree/a file.txt"), "x");
  }
  // Returns the Folder argument of the latest folderChosen; value<Folder>() relies on the metatype
  // declared for it.
  Folder chosen(const QSignalSpy& spy) { return spy.last().at(0).value<Folder>(); }
};

TEST_F(FolderTreeTest, ChoosingAFolderEmitsItsPathAndName) {
  FolderTree tree;
  QSignalSpy spy(&tree, &FolderTree::folderChosen);
  const QString deeper = root() + "/tree/sub one/deeper";
  // The trailing '/' is cleaned away before the walk.
  ASSERT_TRUE(tree.chooseFolder(deeper + "/"));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(chosen(spy).path, QDir::cleanPath(deeper));
  EXPECT_EQ(chosen(spy).displayName, "deeper");
  EXPECT_TRUE(chosen(spy).refresh());
  EXPECT_EQ(tree.currentFolder().path, chosen(spy).path);

  // Hidden folders are there to choose; choosing the same folder again answers again.
  ASSERT_TRUE(tree.chooseFolder(root() + "/tree/.hidden"));
  ASSERT_TRUE(tree.chooseFolder(root() + "/tree/.hidden"));
  // One signal comes from the first choice, plus one for each choice of .hidden, the repeat
  // included.
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(chosen(spy).displayName, ".hidden");

  // A gone folder says so when the program asks it first.
  QDir(deeper).removeRecursively();
  const Folder gone{deeper, QStringLiteral("deeper")};
  EXPECT_FALSE(gone.refresh());
}

TEST_F(FolderTreeTest, TopItemsAreHomeAndTheFileSystem) {
  FolderTree tree;
  QSignalSpy spy(&tree, &FolderTree::folderChosen);
  // "/" stops at the File System item without walking any names.
  ASSERT_TRUE(tree.chooseFolder(QStringLiteral("/")));
  EXPECT_EQ(chosen(spy).displayName, "File System");
  EXPECT_EQ(chosen(spy).path, "/");
  ASSERT_TRUE(tree.chooseFolder(QDir::homePath()));
  EXPECT_EQ(chosen(spy).displayName, "Home");
  EXPECT_EQ(chosen(spy).path, QDir::cleanPath(QDir::homePath()));
  // Only the two top items stand at the root.
  ASSERT_EQ(tree.model()->rowCount(), 2);
}

TEST_F(FolderTreeTest, RefusesWhatIsNoFolderAndShowsNewFoldersAfterRefresh) {
  FolderTree tree;
  QSignalSpy spy(&tree, &FolderTree::folderChosen);
  EXPECT_FALSE(tree.chooseFolder(root() + "/tree/a file.txt"));
  EXPECT_FALSE(tree.chooseFolder(root() + "/tree/missing"));
  // Refused paths emit nothing.
  EXPECT_EQ(spy.count(), 0);
  ASSERT_TRUE(tree.chooseFolder(root() + "/tree"));
  QDir(root()).mkpath(QStringLiteral("tree/made later"));
  tree.refresh();
  // Found only because refresh read the already opened "tree" folder again.
  EXPECT_TRUE(tree.chooseFolder(root() + "/tree/made later"));
  EXPECT_EQ(chosen(spy).displayName, "made later");
}

}  // namespace
