// Showing, adding, saving and deleting entries, and the double clicks, on real contacts files.
#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/shell/ShellExecute.h"
#include "programs/rolodane/tests/RolodaneFixture.h"

namespace {

// Each test starts the program on a contacts file written by makeContacts and reads the twelve
// boxes through boxes().
class EntryTest : public RolodaneFixture {};

// Twelve values in field order come back in the same box order, the grid captions equal
// FieldNames, and each toolbar action carries its key in data() beside its tooltip.
TEST_F(EntryTest, TheGridAndBoxesUseTheRecordsOrder) {
  const QString file = makeContacts(QStringLiteral("a.kvx"), {{"Ann", "1 Main St", "Springfield", "ON", "Canada",
                                                              "K1A", "555-1", "555-2", "555-3", "ann@x.org",
                                                              "x.org", "likes tea"}});
  auto& form = startWith(file);
  EXPECT_EQ(boxes(), (QStringList{"Ann", "1 Main St", "Springfield", "ON", "Canada", "K1A", "555-1", "555-2", "555-3",
                                  "ann@x.org", "x.org", "likes tea"}));
  QStringList captions;
  for (int i = 0; i < form.DBGrid->ColumnCount(); ++i) captions << form.DBGrid->Columns(i).Caption();
  EXPECT_EQ(captions, rolodane::FieldNames());
  // Column 8's caption is "Cel", while the search list says "Cell" at the same index.
  EXPECT_EQ(captions[8], QStringLiteral("Cel"));
  QStringList tips;
  for (QAction* a : form.tbrMain->actions()) {
    if (!a->isSeparator()) tips << a->data().toString() + u'=' + a->toolTip();
  }
  EXPECT_EQ(tips, (QStringList{"add=Add a New Entry", "delete=Delete the Current Entry", "save=Save the Current Entry",
                               "print=Print the Current Entry", "search=Search"}));
}

TEST_F(EntryTest, AddMakesANewCurrentEntryWithABlankName) {
  const QString file = makeContacts(QStringLiteral("a.kvx"), {{"Ann"}});
  auto& form = startWith(file);
  // The new record is current afterwards, so the first box shows the single space AddEntry stores
  // as the name.
  form.mnuEntry->actions()[0]->trigger();  // "&Add Entry" presses "add"
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 2);
  EXPECT_EQ(boxes()[0], QStringLiteral(" "));
  // The file is read after Close, so the check sees only what was stored.
  form.Data1->Close();
  EXPECT_EQ(names(file), (QStringList{"Ann", " "}));
}

TEST_F(EntryTest, SaveWritesTheBoxesAndRefusesAnEmptyName) {
  const QString file = makeContacts(QStringLiteral("a.kvx"), {{"Ann"}});
  auto& form = startWith(file);
  // An empty name is refused with one information message before anything is saved.
  form.info[0]->setText(QString());
  form.tbrMain_ButtonClick(QStringLiteral("save"));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("You must enter a name before this entry can be saved")});
  EXPECT_EQ(script_->asked().back().style, forms::vbInformation);
  // Braces and a backslash are stored as typed; escaping happens only when the print document is
  // built.
  form.info[0]->setText(QStringLiteral("Bea {B} \\"));
  form.info[11]->setText(QStringLiteral("line one\r\nline two"));
  form.tbrMain_ButtonClick(QStringLiteral("SAVE"));  // keys are compared in lower case
  // Still only the message from the refused save: the second save succeeded without one.
  EXPECT_EQ(messages().size(), 1);
  form.Data1->Close();
  EXPECT_EQ(names(file), QStringList{QStringLiteral("Bea {B} \\")});
}

TEST_F(EntryTest, DeleteRefusesTheLastEntry) {
  const QString file = makeContacts(QStringLiteral("a.kvx"), {{"Ann"}});
  auto& form = startWith(file);
  // Two messages are expected, the box answered Yes and then the refusal from DeleteEntry, and the
  // record stays.
  script_->answer(forms::vbYes);
  form.tbrMain_ButtonClick(QStringLiteral("delete"));
  ASSERT_EQ(messages().size(), 2);
  EXPECT_EQ(messages()[1], QStringLiteral("You must have at least one entry in your Rolodane for it to function\r\n"
                                          "You must create another entry before you can delete this one"));
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 1);
}

TEST_F(EntryTest, DeletingWithTwoShowsTheRemainingEntry) {
  const QString file = makeContacts(QStringLiteral("a.kvx"), {{"Ann"}, {"Bob", "2 Side St"}});
  auto& form = startWith(file);
  form.DBGrid->setRow(1);
  EXPECT_EQ(boxes()[0], QStringLiteral("Bob"));
  // No keeps both records; Yes deletes the current row, and the remaining first entry is shown
  // with its empty street box.
  script_->answer(forms::vbNo);
  form.tbrMain_ButtonClick(QStringLiteral("delete"));
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 2);
  script_->answer(forms::vbYes);
  form.tbrMain_ButtonClick(QStringLiteral("delete"));
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 1);
  EXPECT_EQ(boxes()[0], QStringLiteral("Ann"));
  EXPECT_EQ(boxes()[1], QString());
}

TEST_F(EntryTest, MovingToAnotherRowDropsUnsavedEdits) {
  const QString file = makeContacts(QStringLiteral("a.kvx"), {{"Ann"}, {"Bob"}});
  auto& form = startWith(file);
  // The box is refilled from the record when the row comes back, so the change is lost.
  form.info[0]->setText(QStringLiteral("Changed"));
  form.DBGrid->setRow(1);
  form.DBGrid->setRow(0);
  EXPECT_EQ(boxes()[0], QStringLiteral("Ann"));
}

// One double-click case: the box index, its text, and the single shell target expected, empty for
// none.
struct ClickRow {
  const char* name;
  int box;
  QString text;
  QString opened;  // "" when nothing goes to the shell
};

class DoubleClickTest : public RolodaneFixture, public ::testing::WithParamInterface<ClickRow> {};

// Each case clears the recorded shell requests, double-clicks the box and expects either none or
// exactly one "open" of the given target.
TEST_P(DoubleClickTest, OnlyMailAndWebAddressesGoToTheDesktop) {
  const ClickRow& row = GetParam();
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}}));
  form.info[size_t(row.box)]->setText(row.text);
  shell::clearRecordedShellRequests();
  form.info_DblClick(row.box);
  const auto asked = shell::recordedShellRequests();
  if (row.opened.isEmpty()) {
    EXPECT_TRUE(asked.empty()) << asked.front().file.toStdString();
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].verb, QStringLiteral("open"));
    EXPECT_EQ(asked[0].file, row.opened);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DoubleClickTest,
    ::testing::Values(ClickRow{"email", 9, QStringLiteral("  ann@x.org "), QStringLiteral("mailto:ann@x.org")},
                      ClickRow{"empty_email_still_asks", 9, QString(), QStringLiteral("mailto:")},
                      ClickRow{"web_without_scheme", 10, QStringLiteral("www.x.org/a"), QStringLiteral("http://www.x.org/a")},
                      ClickRow{"https", 10, QStringLiteral("https://x.org"), QStringLiteral("https://x.org")},
                      ClickRow{"ftp", 10, QStringLiteral("ftp://files.x.org/pub"), QStringLiteral("ftp://files.x.org/pub")},
                      // Mended: a contacts file must not start local files or programs.
                      ClickRow{"local_path", 10, QStringLiteral("/usr/bin/xterm"), QString()},
                      ClickRow{"file_url", 10, QStringLiteral("file:///etc/passwd"), QString()},
                      ClickRow{"other_box", 3, QStringLiteral("ON"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The tray menu lists six items in order, separators skipped, and its Exit item ends the program
// once, as counted by ends_.
TEST_F(EntryTest, TrayMenuOnTheRightButtonInItsOrder) {
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}}));
  QStringList items;
  for (QAction* a : form.mnuTray->actions()) {
    if (!a->isSeparator()) items << a->text();
  }
  EXPECT_EQ(items, (QStringList{"&New Rolodane", "&Open Rolodane", "&Show", "&Hide", "&About", "E&xit"}));
  form.mnuTrayExit->trigger();
  EXPECT_EQ(ends_, 1);
}

}  // namespace
