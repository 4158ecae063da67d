/*
 * Tests the keyed containers: ImageList, KeyedTreeView, KeyedListView and KeyedStatusBar. Each
 * finds entries by string key and by 1-based index. Each raises 35602 for a key that is already
 * used and 35601 for a key, index, parent or image that names nothing. The fixture's three
 * solid-colour icons let a test read one pixel to tell which image a node or item is showing.
 */
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/forms/ImageList.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedStatusBar.h"
#include "platform/forms/KeyedTreeView.h"
#include "platform/forms/VbError.h"

namespace {
using namespace forms;

// Runs f and returns the VbError number, or 0 when nothing is thrown; any other exception
// propagates.
template <typename F>
int errorNumber(F&& f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.number;
  }
  return 0;
}

// A solid 16×16 icon, so pixel (0,0) identifies the image.
QIcon colouredIcon(Qt::GlobalColor colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

class KeyedWidgetsTest : public ::testing::Test {
 protected:
  // Added in this order, so "root", "dir" and "dir_open" are indexes 1, 2 and 3.
  void SetUp() override {
    images_.add("root", colouredIcon(Qt::red));
    images_.add("dir", colouredIcon(Qt::green));
    images_.add("dir_open", colouredIcon(Qt::blue));
  }
  ImageList images_;
};

TEST_F(KeyedWidgetsTest, ImageListFindsByKeyAndIndex) {
  EXPECT_EQ(images_.count(), 3);
  EXPECT_EQ(images_.icon("dir").pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::green));
  // Index 3 is "dir_open", blue; indexes are 1-based, so 0 and 4 both fail below.
  EXPECT_EQ(images_.icon(3).pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(errorNumber([&] { images_.add("dir", QIcon()); }), 35602);
  EXPECT_EQ(errorNumber([&] { images_.icon("none"); }), 35601);
  EXPECT_EQ(errorNumber([&] { images_.icon(4); }), 35601);
  EXPECT_EQ(errorNumber([&] { images_.icon(0); }), 35601);
}

TEST_F(KeyedWidgetsTest, TreeNodesByKeyIndexAndWalk) {
  KeyedTreeView tree;
  tree.setImageList(&images_);
  // The arguments are parent key, node key, text, image and expanded image; an empty parent key
  // makes a top-level node.
  tree.add("", "srv", "srv", "root", "root");
  tree.add("srv", "srv/pub", "pub", "dir", "dir_open");
  tree.add("srv", "srv/etc", "etc", "dir");
  tree.add("srv/pub", "srv/pub/in", "in", "dir");
  EXPECT_EQ(tree.count(), 4);
  // Indexes follow the order of adding across the whole tree: srv 1, pub 2, etc 3, in 4.
  EXPECT_EQ(tree.node(2)->text(0), "pub");
  EXPECT_EQ(tree.index(tree.node("srv/pub/in")), 4);

  // The walk a folder loader makes: first child, then next siblings to the end.
  QStringList walked;
  // child gives the first child and next the following sibling, with null at the end, so the walk
  // covers only srv's direct children.
  for (auto* n = KeyedTreeView::child(tree.node("srv")); n; n = KeyedTreeView::next(n)) walked << n->text(0);
  EXPECT_EQ(walked, (QStringList{"pub", "etc"}));
  EXPECT_EQ(KeyedTreeView::parentNode(tree.node("srv/pub/in")), tree.node("srv/pub"));

  EXPECT_EQ(errorNumber([&] { tree.add("srv", "srv/pub", "again"); }), 35602);
  EXPECT_EQ(errorNumber([&] { tree.add("nowhere", "x", "x"); }), 35601);
  EXPECT_EQ(errorNumber([&] { tree.add("srv", "y", "y", "no-such-image"); }), 35601);
  EXPECT_EQ(errorNumber([&] { tree.node("missing"); }), 35601);
  EXPECT_EQ(errorNumber([&] { tree.node(5); }), 35601);
  EXPECT_EQ(tree.count(), 4);  // failed adds leave nothing behind

  // Removing a node takes its children and closes the gap in the indexes.
  tree.remove("srv/pub");
  // pub and its child in are removed, 4 - 2 = 2, and etc moves from index 3 to 2.
  EXPECT_EQ(tree.count(), 2);
  EXPECT_FALSE(tree.contains("srv/pub/in"));
  EXPECT_EQ(tree.node(2)->text(0), "etc");
  tree.add("srv", "srv/pub", "pub", "dir");  // the key is free again
  tree.clearNodes();
  EXPECT_EQ(tree.count(), 0);
  EXPECT_FALSE(tree.contains("srv"));
}

TEST_F(KeyedWidgetsTest, TreeSelectionAndExpandedImages) {
  KeyedTreeView tree;
  tree.setImageList(&images_);
  auto* root = tree.add("", "srv", "srv", "root");
  auto* pub = tree.add("srv", "srv/pub", "pub", "dir", "dir_open");
  tree.add("srv/pub", "srv/pub/in", "in", "dir");
  // Nothing is selected until a node is set.
  EXPECT_EQ(tree.selectedNode(), nullptr);
  tree.setSelectedNode(pub);
  EXPECT_EQ(tree.selectedNode(), pub);
  const auto colour = [](QTreeWidgetItem* n) { return n->icon(0).pixmap(16).toImage().pixelColor(0, 0); };
  // Expanding pub shows its expanded image, dir_open (blue), and collapsing it returns to dir
  // (green).
  root->setExpanded(true);
  EXPECT_EQ(colour(pub), QColor(Qt::green));
  pub->setExpanded(true);
  EXPECT_EQ(colour(pub), QColor(Qt::blue));
  pub->setExpanded(false);
  EXPECT_EQ(colour(pub), QColor(Qt::green));
  tree.setImage(root, "dir");
  // imageKey reports the key set last, not the key given to add.
  EXPECT_EQ(KeyedTreeView::imageKey(root), "dir");
}

TEST_F(KeyedWidgetsTest, ListItemsByKeyAndViews) {
  KeyedListView list;
  list.setIcons(&images_);
  list.setSmallIcons(&images_);
  // The arguments are key, text, large-icon key and small-icon key; b.txt has no images.
  list.add("srv/pub/a.txt", "a.txt", "dir", "root");
  list.add("srv/pub/b.txt", "b.txt");
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.item("srv/pub/b.txt")->text(), "b.txt");
  // Index 1 is the first item added, a.txt.
  EXPECT_EQ(list.item(1)->text(), "a.txt");
  EXPECT_EQ(errorNumber([&] { list.add("srv/pub/a.txt", "dup"); }), 35602);
  EXPECT_EQ(errorNumber([&] { list.item("srv/pub/c.txt"); }), 35601);
  EXPECT_EQ(errorNumber([&] { list.item(3); }), 35601);
  EXPECT_EQ(errorNumber([&] { list.add("c", "c", "no-such-image"); }), 35601);

  const auto colour = [](QListWidgetItem* i) { return i->icon().pixmap(16).toImage().pixelColor(0, 0); };
  EXPECT_EQ(colour(list.item(1)), QColor(Qt::green));  // large icons
  // Switching to lvwList changes existing items over to their small icons, so a.txt turns from
  // green ("dir") to red ("root").
  list.setView(lvwList);
  EXPECT_EQ(list.view(), lvwList);
  EXPECT_EQ(colour(list.item(1)), QColor(Qt::red));  // small icons

  EXPECT_EQ(list.selectedItem(), nullptr);
  list.item(2)->setSelected(true);
  // key reads back the string a list item was added under.
  EXPECT_EQ(KeyedListView::key(list.selectedItem()), "srv/pub/b.txt");
  list.remove("srv/pub/b.txt");
  EXPECT_FALSE(list.contains("srv/pub/b.txt"));
  list.clearItems();
  EXPECT_EQ(list.count(), 0);
}

TEST_F(KeyedWidgetsTest, StatusBarPanelsByKeyReportClicks) {
  KeyedStatusBar bar;
  bar.addPanel("about", "About");
  bar.addPanel("pref", "Prefrences");
  // A panel may have an empty key; it can then be reached only by index, here 3.
  bar.addPanel("", "Ready", 1);
  bar.addPanel("back", "< Back");
  bar.addPanel("next", "Next >");
  EXPECT_EQ(bar.panelCount(), 5);
  EXPECT_EQ(bar.panel("next")->index(), 5);
  EXPECT_EQ(bar.panel(3)->text(), "Ready");
  bar.panel(3)->setText("Preparing");
  EXPECT_EQ(bar.panel(3)->text(), "Preparing");
  EXPECT_EQ(errorNumber([&] { bar.panel("missing"); }), 35601);
  // Five panels, so index 6 is out of range.
  EXPECT_EQ(errorNumber([&] { bar.panel(6); }), 35601);
  EXPECT_EQ(errorNumber([&] { bar.addPanel("back", "again"); }), 35602);

  // Sized and shown so that the click lands on a visible panel widget.
  bar.resize(600, 30);
  bar.show();
  QSignalSpy clicks(&bar, &KeyedStatusBar::panelClick);
  QTest::mouseClick(bar.panel("back"), Qt::LeftButton);
  ASSERT_EQ(clicks.count(), 1);
  // panelClick carries the clicked StatusBarPanel, and its key shows which one.
  EXPECT_EQ(clicks.at(0).at(0).value<StatusBarPanel*>()->key(), "back");
}

}  // namespace
