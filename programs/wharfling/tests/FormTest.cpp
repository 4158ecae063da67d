// The window without a server: settings, boxes, images, view menu, local side, tray, splash.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QPushButton>
#include <QTest>

#include "platform/com/HostedControl.h"
#include "platform/foldertree/FileListBox.h"
#include "platform/foldertree/FolderTree.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "platform/registry/Registry.h"
#include "programs/wharfling/FTPitem.h"
#include "programs/wharfling/Images.h"
#include "programs/wharfling/ModSHBrowse.h"
#include "programs/wharfling/forms/frmSplash.h"
#include "programs/wharfling/tests/WharflingFixture.h"

using wharfling::IconKeyFor;

// Each row pairs a name and attribute bits with the expected icon key. The extension is matched
// without regard to case, so "plan.DWG" gives "dwg". Only the attribute value 16 exactly marks a
// folder, so 17 gives "unknown".
TEST(WharflingIcons, TableInOrder) {
  struct Row {
    const char* name;
    int16_t attrib;
    const char* icon;
  };
  const Row rows[] = {
      {"plan.DWG", 0, "dwg"},     {"x.bak", 0, "bak"},       {"part.igs", 0, "igs"},   {"x.ges", 0, "igs"},
      {"body.sat", 0, "sat"},     {"read.txt", 0, "txt"},    {"a.doc", 0, "doc"},      {"setup.exe", 0, "exe"},
      {"a.zip", 0, "zip"},        {"index.htm", 0, "htm"},   {"index.html", 0, "htm"}, {"page.asp", 0, "asp"},
      {"book.xls", 0, "xls"},     {"library.ax", 0, "dll"},  {"grid.ocx", 0, "dll"},   {"k.dll", 0, "dll"},
      {"a.rtf", 0, "rtf"},        {"hatch.pat", 0, "pat"},   {"readme", 0, "unknown"}, {"folder", 16, "dir"},
      {"folder", 17, "unknown"},  // a read-only folder is no folder here
      {"backup.zip", 16, "zip"},  // the name decides before the folder bit
      {"ax", 0, "unknown"},       // shorter than three: compared whole
      {"tx", 16, "dir"},
  };
  for (const Row& row : rows) {
    // The trace names the row's file, so a failure says which row broke.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.icon, IconKeyFor(row.name, row.attrib));
  }
}

// Both lists get the same 22 keys; each icon in the large list must first report a 32 by 32 size.
TEST(WharflingIcons, TwoListsWithTheSameTwentyTwoKeys) {
  forms::ImageList small(QSize(16, 16)), large(QSize(32, 32));
  wharfling::LoadImages(small);
  wharfling::LoadImages(large);
  EXPECT_EQ(22, small.count());
  EXPECT_EQ(22, large.count());
  for (const QString& k : wharfling::ImageKeys()) {
    // value(0) yields an empty size when the icon has none, which fails the comparison instead of
    // crashing.
    EXPECT_EQ(QSize(32, 32), large.icon(k).availableSizes().value(0)) << k.toStdString();
    EXPECT_TRUE(small.contains(k));
  }
}

// Positions count from 1, so Item(0) and Item(4) of three are null. Keys match without regard to
// case ("keyb" finds "KeyB"), and removing the first item moves "b" up to position 1.
TEST(WharflingItems, PositionsKeysAndMissingEntries) {
  wharfling::FTPitem items;
  items.Add("a", "a", 0, "srv", "");
  items.Add("b", "b", 16, "srv", "KeyB");
  items.Add("c", "c", 0, "srv", "");
  EXPECT_EQ(3, items.Count());
  EXPECT_EQ("b", items.Item("keyb")->FileName);
  EXPECT_EQ("c", items.Item(3)->FileName);
  EXPECT_EQ(nullptr, items.Item(4));
  EXPECT_EQ(nullptr, items.Item(0));
  EXPECT_EQ(nullptr, items.Item("nope"));
  items.Remove(1);
  EXPECT_EQ("b", items.Item(1)->FileName);
  items.Remove("KEYB");
  EXPECT_EQ(1, items.Count());
  EXPECT_EQ("c", items.NewEnum().front()->FileName);
}

// The values are written before form() builds the window, so the load reads them.
TEST_F(WharflingTest, LoadReadsAndWritesTheSettings) {
  winreg::writeString(winreg::HKEY_CURRENT_USER, "Software\\Tallowby\\Wharfling", "Server", "ftp.example.org");
  winreg::writeString(winreg::HKEY_CURRENT_USER, "Software\\Tallowby\\Wharfling", "Username", "kept");
  // The bare call only constructs the window and runs its load.
  form();
  EXPECT_EQ("Tallowby Wharfling", form().windowTitle());
  EXPECT_FALSE(form().windowIcon().isNull());
  EXPECT_EQ("ftp.example.org", form().txtServer->text());
  // Anon is False: the anonymous handling at load empties the user box.
  EXPECT_EQ("", form().txtUser->text());
  // The load writes the anonymous flag back as "False" when it finds none.
  EXPECT_EQ("False", setting("Anon"));
  EXPECT_FALSE(setting("EXEname").isEmpty());
  EXPECT_NE("<missing>", setting("EXELoc"));
  EXPECT_TRUE(form().chkPassive->isChecked());
  EXPECT_TRUE(form().optBin->isChecked());
  EXPECT_EQ("", form().lblStat->text());
  EXPECT_FALSE(form().cmdConnect->isVisibleTo(&form()));
  EXPECT_EQ(QLineEdit::Password, form().txtPassword->echoMode());

  form().txtServer->setText("other.example.org");
  form().txtUser->setText("me");
  // Edits are stored as soon as the text changes, with no separate save step.
  EXPECT_EQ("other.example.org", setting("Server"));
  EXPECT_EQ("me", setting("Username"));
  // Ticking Anon stores "True" and fills in the anonymous user; unticking it stores "False",
  // empties the password and enables the box again.
  form().chkAnon->click();
  EXPECT_EQ("True", setting("Anon"));
  EXPECT_EQ("Anonymous", form().txtUser->text());
  form().chkAnon->click();
  EXPECT_EQ("False", setting("Anon"));
  EXPECT_EQ("", form().txtPassword->text());
  EXPECT_TRUE(form().txtPassword->isEnabled());

  // Closing the window empties the boxes, which stores empty values.
  form().txtUser->setText("me");
  // Closing empties the boxes, and the change handlers then store empty values.
  form().close();
  EXPECT_EQ("", setting("Server"));
  EXPECT_EQ("", setting("Username"));
}

// The window keeps one fixed size, but never a larger one than the screen's free area: there the
// controls scroll, so each one can still be reached.
TEST_F(WharflingTest, TheWindowFitsTheScreenWithEveryControlReachable) {
  // The window must be exposed before its frame geometry and screen are real.
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  const QRect free = form().screen()->availableGeometry();
  EXPECT_EQ(form().minimumSize(), form().maximumSize()) << "fixed size";
  EXPECT_LE(form().frameGeometry().width(), free.width());
  EXPECT_LE(form().frameGeometry().height(), free.height());
  // The full 820 by 600 size is checked only when the free area is at least 900 by 700; smaller
  // screens are checked only for fitting.
  if (free.width() >= 900 && free.height() >= 700) {
    EXPECT_EQ(QSize(820, 600), form().size());
  }
  auto* scroller = form().findChild<QScrollArea*>();
  ASSERT_NE(nullptr, scroller);
  for (QWidget* control : {static_cast<QWidget*>(form().cmdexit), static_cast<QWidget*>(form().cmdAbout),
                           static_cast<QWidget*>(form().lblStat), static_cast<QWidget*>(form().optAscii),
                           static_cast<QWidget*>(form().txtServer), static_cast<QWidget*>(form().cmdPut)}) {
    // With zero margins the area scrolls just enough; the control's rectangle, mapped into window
    // coordinates, must then lie inside the window.
    scroller->ensureWidgetVisible(control, 0, 0);
    const QRect shown(control->mapTo(&form(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(form().rect().contains(shown)) << control->metaObject()->className();
  }
}

TEST_F(WharflingTest, AnonymousStoredTrueStartsWithTheAnonymousLogOn) {
  // Stored before the window is built, so the load sees Anon as true and locks the password box.
  winreg::writeString(winreg::HKEY_CURRENT_USER, "Software\\Tallowby\\Wharfling", "Anon", "True");
  EXPECT_TRUE(form().chkAnon->isChecked());
  EXPECT_EQ("Anonymous", form().txtUser->text());
  EXPECT_EQ("odlz@uvbqclzmost", form().txtPassword->text());
  EXPECT_FALSE(form().txtPassword->isEnabled());
}

// Enter moves the focus from server to user to password. On the password it starts a log-on, which
// stops at the empty user box with one recorded message.
TEST_F(WharflingTest, EnterMovesBetweenTheBoxesAndLogsOnFromThePassword) {
  form().show();
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  form().txtServer->setFocus();
  QTest::keyClick(form().txtServer, Qt::Key_Return);
  EXPECT_EQ(form().txtUser, QApplication::focusWidget());
  QTest::keyClick(form().txtUser, Qt::Key_Return);
  EXPECT_EQ(form().txtPassword, QApplication::focusWidget());
  QTest::keyClick(form().txtPassword, Qt::Key_Return);
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_EQ("You must enter a User Name", script_.asked()[0].text);
}

// With no server name, exactly one message is recorded with the window's title. The session stays
// closed, but the tree already holds its root.
TEST_F(WharflingTest, ServerBoxEmptyAsksForAServerName) {
  form().txtServer->clear();
  form().txtUser->setText("u");
  form().txtPassword->setText("p");
  form().cmdCon_Click();
  idle();
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_EQ("Please enter a server name!", script_.asked()[0].text);
  EXPECT_EQ("Tallowby Wharfling", script_.asked()[0].title);
  EXPECT_FALSE(form().connected());
  EXPECT_EQ(1, form().TreeView1->count()) << "the log-on still adds its root";
}

// The small view maps to the list mode and the large view to the icon mode; checking one menu
// entry unchecks the other.
TEST_F(WharflingTest, ViewMenuSwitchesTheListView) {
  form().mnuViewSmall->trigger();
  EXPECT_EQ(forms::lvwList, form().ListView1->view());
  EXPECT_TRUE(form().mnuViewSmall->isChecked());
  form().mnuViewLarge->trigger();
  EXPECT_EQ(forms::lvwIcon, form().ListView1->view());
  EXPECT_TRUE(form().mnuViewLarge->isChecked());
  EXPECT_FALSE(form().mnuViewSmall->isChecked());
}

// The file list follows the folder chosen in the tree. An unknown display name keeps the previous
// path; an unknown special folder returns the fallback, and a virtual one returns an empty path.
TEST_F(WharflingTest, LocalSideFollowsTheChosenFolder) {
  writeFile("local/a.txt", "a");
  writeFile("other/b.txt", "b");
  form();
  EXPECT_EQ(local_, form().File1->path());
  ASSERT_TRUE(form().Dir1->chooseFolder(root() + "/other"));
  EXPECT_EQ(root() + "/other", form().File1->path());
  // A folder that is gone: an unknown display name keeps the previous path.
  form().Dir1_FolderChosen({root() + "/gone", "gone"});
  EXPECT_EQ(root() + "/other", form().File1->path());
  EXPECT_EQ("fallback", wharfling::SpecialFolderPath("Some Folder", "fallback"));
  EXPECT_EQ("", wharfling::SpecialFolderPath("My Computer", "fallback")) << "a virtual folder has no path";
}

TEST_F(WharflingTest, TrayIconAndMinimise) {
  // Builds without the tray control skip the test instead of failing it.
  if (!form().Tray1) GTEST_SKIP() << "the tray control is not built in this tree";
  ASSERT_EQ(1u, tray_->iconCount());
  // The control may update the record before it adds the icon: look at the add itself.
  const auto& calls = tray_->calls();
  // The add call is searched for because other calls may come before it.
  const auto found = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.message == shell::NIM_ADD; });
  ASSERT_NE(calls.end(), found);
  const auto add = *found;
  EXPECT_EQ("Tallowby Wharfling", shell::shownTip(add.data));
  form().show();
  form().HideMain();
  EXPECT_FALSE(form().isVisible()) << "minimising hides the window";
  ASSERT_TRUE(tray_->inject(add.data.hWnd, add.data.uID, 515));  // left double click
  EXPECT_TRUE(form().isVisible());
  EXPECT_FALSE(form().isMinimized());
}

TEST_F(WharflingTest, SplashShowsVersionAndProductThenTheMainWindow) {
  wharfling::frmSplash splash;
  // The unique_ptr takes ownership of the returned window; clearing delete-on-close at the end
  // leaves the unique_ptr as its only deleter.
  std::unique_ptr<wharfling::frmMain> main(splash.Form_Load());
  EXPECT_EQ("Version 3.1.0", splash.lblVersion->text());
  EXPECT_EQ("Wharfling", splash.lblProductName->text());
  EXPECT_FALSE(splash.isVisible());
  EXPECT_TRUE(main->isVisible());
  main->setAttribute(Qt::WA_DeleteOnClose, false);
}
