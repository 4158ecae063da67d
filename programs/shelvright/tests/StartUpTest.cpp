// Start-up, the settings the main window applies and the handlers of its boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/tests/ShelvrightFixture.h"

namespace {

using StartUpTest = ShelvrightFixture;

// Returns the names in the list's own order.
QStringList listed(const foldertree::FileListBox& box) {
  QStringList names;
  for (int i = 0; i < box.listCount(); ++i) names << box.list(i);
  return names;
}

// Nothing is stored beforehand. This is the whole first start, with default folders and filter,
// and the copy and register commands hidden.
TEST_F(StartUpTest, FirstStartShowsAndStoresTheDefaults) {
  shelvright::frmMain& form = start();
  EXPECT_EQ("Tallowby Shelvright", form.windowTitle());
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.cmdCopy->isVisibleTo(&form));
  EXPECT_FALSE(form.mnuCopy->isVisible());
  EXPECT_FALSE(form.cmdReg->isVisibleTo(&form));
  EXPECT_FALSE(form.mnuReg->isVisible());
  EXPECT_TRUE(form.cmdInstall->isVisibleTo(&form));

  // The box shows the destination without a trailing "/", while the stored setting has one.
  EXPECT_EQ(root() + "/windows/system", form.txtDest->text());
  EXPECT_EQ(root() + "/windows/system/", setting("Dest_fol")) << "stored back at once by the destination box";
  EXPECT_EQ(forms::App::Path(), form.txtSource->text());
  EXPECT_EQ(forms::App::Path() + "/", setting("Source_fol"));
  EXPECT_EQ("*.ocx; *.dll; *.tlb", form.cmbFilter->currentText());
  EXPECT_EQ("*.ocx; *.dll; *.tlb", form.File1->pattern());
  EXPECT_EQ(forms::App::Path(), setting("EXELoc"));
  EXPECT_EQ(forms::App::EXEName(), setting("EXEname"));
  for (const char* name : {"Copy_en", "Reg_en", "Debug_Mode", "Version"})
    EXPECT_EQ("<missing>", setting(name)) << name << ": a read does not write the default back";

  // Installing all libraries and overwriting are the defaults, and the overwrite box matches the
  // shared state.
  EXPECT_TRUE(form.optAll[0]->isChecked());
  EXPECT_TRUE(form.chkOver->isChecked());
  EXPECT_TRUE(shelvright::modGen::State().Overwrite);
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_EQ(0, std::count_if(windows.begin(), windows.end(),
                             [](QWidget* w) { return w->objectName() == "frmSplash" && w->isVisible(); }))
      << "the splash is gone";
}

// In every row except the first, the stored flag and folder count as missing. Copy then stays
// hidden and the destination falls back to the default root()/windows/system.
TEST_F(StartUpTest, StoredValuesAndTheOnesThatCountAsMissing) {
  const struct {
    const char* name;
    const char* copyEn;
    const char* dest;
    bool copyShown;
    QString destShown;
  } rows[] = {
      {"stored", "True", "/opt/libs/", true, "/opt/libs/"},
      {"zero counts as missing", "0", "0", false, ""},
      {"empty counts as missing", "", "", false, ""},
      {"a flag that is no Boolean", "perhaps", "0.0", false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    setSetting("Copy_en", row.copyEn);
    setSetting("Dest_fol", row.dest);
    shelvright::frmMain& form = start();
    EXPECT_EQ(row.copyShown, form.cmdCopy->isVisibleTo(&form));
    EXPECT_EQ(row.copyShown, form.mnuCopy->isVisible());
    // An empty destShown stands for the default folder.
    EXPECT_EQ(row.destShown.isEmpty() ? root() + "/windows/system" : row.destShown, form.txtDest->text());
    shelvright::modGen::Unload();
  }
}

TEST_F(StartUpTest, FilterBoxStoresAndSetsThePattern) {
  useFolders({"a.ocx", "b.dll", "c.tlb", "d.rsc", "e.txt"});
  shelvright::frmMain& form = start();
  // Only the default pattern's extensions are listed, so d.rsc and e.txt are left out.
  EXPECT_EQ((QStringList{"a.ocx", "b.dll", "c.tlb"}), listed(*form.File1));
  EXPECT_EQ(QStringList({"*.ocx;*.ax", "*.dll;*.tlb", "*.rsc", "*.ocx;*.dll;*.tlb;*.ax;*.rsc"}),
            [&] {
              QStringList items;
              for (int i = 0; i < form.cmbFilter->count(); ++i) items << form.cmbFilter->itemText(i);
              return items;
            }());

  // Chosen from the list.
  form.cmbFilter->setCurrentIndex(2);
  emit form.cmbFilter->activated(2);
  EXPECT_EQ("*.rsc", setting("Filter"));
  EXPECT_EQ(QStringList{"d.rsc"}, listed(*form.File1));

  // Typed and confirmed with Enter.
  form.cmbFilter->lineEdit()->selectAll();
  // Typing stores every change at once, but the list keeps its old pattern until Set or Enter.
  QTest::keyClicks(form.cmbFilter->lineEdit(), "*.txt");
  EXPECT_EQ("*.txt", setting("Filter")) << "each change is stored";
  EXPECT_EQ(QStringList{"d.rsc"}, listed(*form.File1)) << "the list changes on Set or Enter";
  QTest::keyClick(form.cmbFilter->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(QStringList{"e.txt"}, listed(*form.File1));
  EXPECT_TRUE(messages().isEmpty());

  // A pattern the list refuses: the message, and the list as it was.
  form.cmbFilter->setEditText("*.ocx,*.dll");
  form.cmdSetFilter->click();
  ASSERT_EQ(1, messages().size());
  EXPECT_EQ("Entries must be separated by a semi-colon ';'\r\n"
            "Filter must contain only Alpha-Numeric Characters as well as '.' and '*' ",
            messages().last());
  EXPECT_EQ(QStringList{"e.txt"}, listed(*form.File1));
}

// A filter mistyped in the registry is told at start; the list keeps the pattern it had.
TEST_F(StartUpTest, AStoredFilterTheListRefusesIsToldNotFatal) {
  useFolders({"a.ocx", "b.txt"});
  // The stored filter uses "|", which the list refuses. The default pattern stays, and only a.ocx
  // is listed.
  setSetting("Filter", "*.ocx|*.txt");
  shelvright::frmMain& form = start();
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].startsWith("Entries must be separated by a semi-colon ';'"));
  EXPECT_EQ("*.ocx;*.dll;*.tlb", form.File1->pattern());
  EXPECT_EQ(QStringList{"a.ocx"}, listed(*form.File1));
  EXPECT_TRUE(form.isVisible());
}

TEST_F(StartUpTest, FoldersFromTheBoxesAndTheBrowseButtons) {
  useFolders({"a.ocx"});
  writeFile("other/b.ocx", "b");
  shelvright::frmMain& form = start();
  EXPECT_EQ(QStringList{"a.ocx"}, listed(*form.File1));

  // The scripted answer becomes the source folder, which is stored with "/" and relists the files.
  script_->answerFolder(root() + "/other");
  form.cmdBrwSource->click();
  EXPECT_EQ(QStringList{"b.ocx"}, listed(*form.File1));
  EXPECT_EQ(root() + "/other/", setting("Source_fol"));

  // The cancelled dialog still counts as an asked prompt, so the destination title appears twice
  // below.
  script_->cancel();
  form.cmdBrwDest->click();
  EXPECT_EQ(root() + "/windows/system/", setting("Dest_fol")) << "a cancelled dialog changes nothing";
  script_->answerFolder(root() + "/dest");
  form.cmdBrwDest->click();
  EXPECT_EQ(root() + "/dest/", setting("Dest_fol"));

  std::vector<QString> titles;
  for (const auto& p : script_->asked())
    if (p.kind == forms::PromptKind::Folder) titles.push_back(p.title);
  EXPECT_EQ((std::vector<QString>{"Select Location Of Files", "Select Windows\\System folder (system32 on NT & XP)",
                                  "Select Windows\\System folder (system32 on NT & XP)"}),
            titles);

  // A folder that does not exist is stored, and the list stays as it was.
  form.txtSource->setText(root() + "/nowhere");
  EXPECT_EQ(root() + "/nowhere/", setting("Source_fol"));
  EXPECT_EQ(QStringList{"b.ocx"}, listed(*form.File1));
}

TEST_F(StartUpTest, CaptionsTooltipsAndAWindowThatFits) {
  shelvright::frmMain& form = start();
  EXPECT_EQ("Location of Libraries", form.Frame1->title());
  EXPECT_EQ("Windows\\System Directory   * note: system32 on NT/XP", form.Frame3->title());
  EXPECT_EQ("Libraries", form.Frame2->title());
  EXPECT_EQ("Location of libraries to be installed", form.txtSource->toolTip());
  EXPECT_EQ("Windows\\System Directory      Note: On windows NT and XP systems this must point to windows\\system32",
            form.txtDest->toolTip());
  EXPECT_EQ("Libraries in the current directory", form.File1->toolTip());
  EXPECT_EQ("Select to install all libraries in the current directory", form.optAll[0]->toolTip());
  EXPECT_EQ("Select to install only selected libraries in the current directory", form.optAll[1]->toolTip());
  EXPECT_EQ("Check to overwrite any existing libraries", form.chkOver->toolTip());
  EXPECT_EQ("Click to install the libraries", form.cmdInstall->toolTip());
  EXPECT_EQ("Click to copy the libraries to the appropriate directory", form.cmdCopy->toolTip());
  EXPECT_EQ("", form.cmdReg->toolTip());
  EXPECT_EQ("Click to exit this program", form.cmdExit->toolTip());
  EXPECT_EQ(QAbstractItemView::MultiSelection, form.File1->selectionMode());
  // The picture box is 5750 twips wide, the same full width that the install bar reaches.
  EXPECT_EQ(forms::twipsToPixels(5750), form.Picture1->contentsRect().width());

  // 1280 x 800 at 150%.
  EXPECT_LE(form.frameGeometry().width() * 3 / 2, 1280);
  EXPECT_LE(form.frameGeometry().height() * 3 / 2, 800);

  // Unchecking overwrite clears the shared Overwrite state.
  form.chkOver->click();
  EXPECT_FALSE(shelvright::modGen::State().Overwrite);
  // The Exit menu item and the Exit button each end the program once, which the fixture counts in
  // ends_.
  form.mnuExit->trigger();
  EXPECT_EQ(1, ends_);
  form.cmdExit->click();
  EXPECT_EQ(2, ends_);
}

}  // namespace
