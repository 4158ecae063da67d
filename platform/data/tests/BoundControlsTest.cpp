// Bound text boxes and the bound grid over real files, in the ways the contacts and calendar
// programs drive them.
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "platform/com/Error.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/data/DataErrors.h"
#include "platform/data/tests/DataFixture.h"
#include "platform/forms/ScriptedInteraction.h"

using data::BoundGrid;
using data::BoundTextBox;
using data::DataControl;
namespace dberr = data::dberr;

namespace {

// Returns the number of the com::Error that f raises, or 0 when f returns normally; other
// exceptions pass through.
int32_t raisedBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e.number;
  }
  return 0;
}

// A calendar form: data control, date and notes boxes, and the grid with its two columns.
struct CalendarForm {
  // The form owns every control below through parenting, so destroying it deletes whatever the
  // test has not already deleted.
  QWidget form;
  DataControl* data = new DataControl(&form);
  BoundTextBox* txtDate = new BoundTextBox(&form);
  // The second argument makes the box multi-line, the kind that turns line breaks into CR LF.
  BoundTextBox* txtDetails = new BoundTextBox(&form, true);
  BoundGrid* grid = new BoundGrid(&form);

  // Source properties are set and every control is bound before Refresh, which opens the file and
  // fills the boxes and grid from the first record.
  explicit CalendarForm(const QString& file) {
    data->setConnect("Access");
    data->setDatabaseName(file);
    data->setRecordSource("CalInfo");
    txtDate->setDataSource(data);
    txtDate->setDataField("Date");
    txtDetails->setDataSource(data);
    txtDetails->setDataField("Details");
    grid->setDataSource(data);
    // The third argument is the column's format: "Short Date" shows 2025-01-05 as "1/5/2025".
    grid->AddColumn("Date", "Date", "Short Date");
    grid->AddColumn("Details", "Notes");
    data->Refresh();
  }
};

class BoundControlsTest : public datatest::DataTest {};

TEST_F(BoundControlsTest, BoxesShowTheCurrentRecordAndNothingWithoutOne) {
  CalendarForm f(calendarFile("c.cal", {{"2025-01-05", "first\r\nday"}, {"2025-01-06", "second"}}));
  EXPECT_EQ("1/5/2025", f.txtDate->Text());  // the short-date form
  EXPECT_EQ("first\r\nday", f.txtDetails->Text());
  EXPECT_FALSE(f.txtDetails->DataChanged());
  f.data->Recordset().MoveNext();
  EXPECT_EQ("second", f.txtDetails->Text());
  f.data->Recordset().MoveNext();  // EOF
  // With no current record both boxes read empty.
  EXPECT_EQ("", f.txtDate->Text());
  EXPECT_EQ("", f.txtDetails->Text());
  f.data->Recordset().MoveFirst();
  f.data->Recordset().AddNew();  // the empty record
  EXPECT_EQ("", f.txtDate->Text());
  EXPECT_EQ("", f.txtDetails->Text());
  // CancelUpdate returns to the record that was current before AddNew, here the first.
  f.data->Recordset().CancelUpdate();
  EXPECT_EQ("1/5/2025", f.txtDate->Text());
  // Close empties the boxes and leaves the grid with no rows.
  f.data->Close();
  EXPECT_EQ("", f.txtDate->Text());
  EXPECT_EQ(0, f.grid->model()->rowCount());
}

// Each way of leaving a record with an edit pending in a bound box writes the edit first.
struct Leaving {
  const char* name;
  void (*leave)(CalendarForm& f);
};

// Two entries destroy controls instead of moving: the boxes before the data control, or the data
// control while the boxes still exist; both orders must still write the pending text.
const Leaving kLeavings[] = {
    {"MoveNext", [](CalendarForm& f) { f.data->Recordset().MoveNext(); }},
    {"MoveLast", [](CalendarForm& f) { f.data->Recordset().MoveLast(); }},
    {"GridRow", [](CalendarForm& f) { f.grid->setRow(1); }},
    {"AddNew", [](CalendarForm& f) { f.data->Recordset().AddNew(); }},
    {"Refresh", [](CalendarForm& f) { f.data->Refresh(); }},
    {"Close", [](CalendarForm& f) { f.data->Close(); }},
    {"UpdateRecord", [](CalendarForm& f) { f.data->UpdateRecord(); }},
    {"BoxesGoFirst", [](CalendarForm& f) {
       delete f.txtDetails;
       delete f.txtDate;
     }},
    {"DataControlGoesFirst", [](CalendarForm& f) { delete f.data; }},
};

class LeavingTest : public BoundControlsTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTest, WritesThePendingEditOfTheBoxes) {
  const QString file = calendarFile("c.cal", {{"2025-01-05", "old"}, {"2025-01-06", "other"}});
  CalendarForm f(file);
  // The user types into the notes box.
  f.txtDetails->SetFocus();
  // Clears the box so that only the typed keys make up its text.
  f.txtDetails->setText("");
  QTest::keyClicks(f.txtDetails->focusProxy(), "new");
  // Return inside the multi-line box inserts a line break, which is written to the file as CR LF
  // (the expected "new\r\nnotes").
  QTest::keyClick(f.txtDetails->focusProxy(), Qt::Key_Return);
  QTest::keyClicks(f.txtDetails->focusProxy(), "notes");
  EXPECT_TRUE(f.txtDetails->DataChanged());
  GetParam().leave(f);
  EXPECT_EQ(QStringList({"2025-01-05|new\r\nnotes", "2025-01-06|other"}),
            datatest::query(file, "SELECT Date, Details FROM CalInfo ORDER BY rowid"));
}

// The last argument names each instance after its Leaving entry, so a case reads as
// ".../MoveNext".
INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest, ::testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoundControlsTest, TextSetByCodeReachesTheRecordAtUpdate) {
  const QString file = calendarFile("c.cal", {{"2025-01-05", "a"}});
  CalendarForm f(file);
  // The calendar's AddDay: AddNew, the date box set by code, Update, MoveLast.
  f.data->Recordset().AddNew();
  // Text set by code counts as a pending edit of the new record, just as typing does.
  f.txtDate->setText("2/3/2025");
  f.data->Recordset().Update();
  EXPECT_EQ("1/5/2025", f.txtDate->Text());  // back on the record current before AddNew
  f.data->Recordset().MoveLast();
  EXPECT_EQ("2/3/2025", f.txtDate->Text());
  EXPECT_EQ("", f.txtDetails->Text());
  // Details was never set, so the new row stores NULL.
  EXPECT_EQ(QStringList({"2025-01-05|a", "2025-02-03|<null>"}),
            datatest::query(file, "SELECT Date, Details FROM CalInfo ORDER BY rowid"));
}

TEST_F(BoundControlsTest, ValidateMayDropTheEdit) {
  const QString file = calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-01-06", "b"}});
  std::vector<int> actions;  // outlives the form: Validate fires again as it unloads
  CalendarForm f(file);
  // The handler gets the action that triggers the write and a flag; clearing the flag drops the
  // pending edit.
  QObject::connect(f.data, &DataControl::Validate, [&actions](int action, bool* save) {
    actions.push_back(action);
    *save = false;
  });
  f.txtDetails->setText("dropped");
  f.data->Recordset().MoveNext();
  f.data->Recordset().MovePrevious();
  // Both moves fire Validate, the second with no edit pending.
  EXPECT_EQ(std::vector<int>({data::vbDataActionMoveNext, data::vbDataActionMovePrevious}), actions);
  // Back on the first record the box shows the stored "a", not the dropped text.
  EXPECT_EQ("a", f.txtDetails->Text());
  EXPECT_EQ(QStringList({"a", "b"}), datatest::query(file, "SELECT Details FROM CalInfo ORDER BY rowid"));
}

TEST_F(BoundControlsTest, DeleteDropsTheEditInsteadOfWritingItElsewhere) {
  const QString file = calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-01-06", "b"}});
  CalendarForm f(file);
  f.txtDetails->setText("typed then deleted");
  // Delete discards the box's pending text rather than writing it to a neighbouring record.
  f.data->Recordset().Delete();
  // There is no current record right after Delete, so the box is empty.
  EXPECT_EQ("", f.txtDetails->Text());
  f.data->Recordset().MoveFirst();
  // With "a" gone, "b" is now the first record.
  EXPECT_EQ("b", f.txtDetails->Text());
  EXPECT_EQ(QStringList({"b"}), datatest::query(file, "SELECT Details FROM CalInfo ORDER BY rowid"));
}

TEST_F(BoundControlsTest, ABadDateStopsTheMoveAndKeepsTheText) {
  const QString file = calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-01-06", "b"}});
  int reported = 0;  // outlives the form, whose unload may report too
  CalendarForm f(file);
  f.txtDate->setText("the fifth");
  // A move called by code raises the conversion error to the caller and stays where it was.
  EXPECT_EQ(dberr::kConversion, raisedBy([&] { f.data->Recordset().MoveNext(); }));
  EXPECT_EQ(0, f.data->Recordset().AbsolutePosition());
  // The bad text stays in the box for the user to correct.
  EXPECT_EQ("the fifth", f.txtDate->Text());
  EXPECT_EQ(QStringList({"2025-01-05", "2025-01-06"}), datatest::query(file, "SELECT Date FROM CalInfo ORDER BY rowid"));
  // The navigation buttons report it through the Error event instead.
  QObject::connect(f.data, &DataControl::Error, [&](int number, int* response) {
    reported = number;
    *response = data::vbDataErrContinue;
  });
  const auto buttons = f.data->findChildren<QToolButton*>();
  ASSERT_EQ(4, buttons.size());
  QTest::mouseClick(buttons[2], Qt::LeftButton);  // next
  EXPECT_EQ(dberr::kConversion, reported);
  // Once the text parses, the next click writes "2025-01-07" over the first record and moves on to
  // the second.
  f.txtDate->setText("1/7/2025");
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_EQ(QStringList({"2025-01-07", "2025-01-06"}), datatest::query(file, "SELECT Date FROM CalInfo ORDER BY rowid"));
  EXPECT_EQ("b", f.txtDetails->Text());
}

TEST_F(BoundControlsTest, MultiLineBoxGivesCrLf) {
  BoundTextBox box(nullptr, true);
  // A lone LF, a CR LF and a lone CR all come back as CR LF.
  box.setText("one\ntwo\r\nthree\rfour");
  EXPECT_EQ("one\r\ntwo\r\nthree\r\nfour", box.Text());
  QSignalSpy changes(&box, &BoundTextBox::Change);
  // Setting the text the box already has fires no Change.
  box.setText(box.Text());
  EXPECT_EQ(0, changes.count());
  BoundTextBox line;
  QSignalSpy doubleClicks(&line, &BoundTextBox::DblClick);
  // Double-clicking the inner editor fires the box's DblClick once.
  QTest::mouseDClick(line.focusProxy(), Qt::LeftButton);
  EXPECT_EQ(1, doubleClicks.count());
}

TEST_F(BoundControlsTest, GridRowIsAbsoluteAndMovesTheRecordEvenHidden) {
  CalendarForm f(calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-01-06", "b"}, {"2025-01-07", "c"}}));
  // Hidden and disabled, the grid still follows and drives the record.
  f.grid->hide();
  f.grid->setEnabled(false);
  QSignalSpy rowChanges(f.grid, &BoundGrid::RowColChange);
  EXPECT_EQ(0, f.grid->Row());
  // setRow moves the recordset itself: row 2 is the third record.
  f.grid->setRow(2);
  EXPECT_EQ(2, f.grid->Row());
  EXPECT_EQ("c", f.txtDetails->Text());
  EXPECT_EQ(2, f.data->Recordset().AbsolutePosition());
  ASSERT_EQ(1, rowChanges.count());
  EXPECT_EQ(0, rowChanges[0][0].toInt());  // the row left
  // Moves made by code fire the event too.
  f.data->Recordset().MoveFirst();
  EXPECT_EQ(0, f.grid->Row());
  EXPECT_EQ(2, rowChanges.count());
  f.data->Recordset().MoveLast();
  f.data->Recordset().MoveNext();  // EOF: the row number equals RecordCount
  EXPECT_EQ(3, f.grid->Row());
  EXPECT_EQ(f.data->Recordset().RecordCount(), f.grid->Row());
  // Accepted rows run from 0 to RecordCount - 1, so 3 and -1 both raise kInvalidRow.
  EXPECT_EQ(dberr::kInvalidRow, raisedBy([&] { f.grid->setRow(3); }));
  EXPECT_EQ(dberr::kInvalidRow, raisedBy([&] { f.grid->setRow(-1); }));
}

TEST_F(BoundControlsTest, GridColumnsShowCaptionsAndFormats) {
  CalendarForm f(calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-12-24", "b"}}));
  QAbstractItemModel* m = f.grid->model();
  ASSERT_EQ(2, m->columnCount());
  EXPECT_EQ("Date", m->headerData(0, Qt::Horizontal).toString());
  EXPECT_EQ("Notes", m->headerData(1, Qt::Horizontal).toString());
  // Row 1, column 0 is the date in the column's Short Date format.
  EXPECT_EQ("12/24/2025", m->data(m->index(1, 0)).toString());
  EXPECT_EQ("b", m->data(m->index(1, 1)).toString());
  // A new number format shows at once in the model's data.
  f.grid->Columns(0).setNumberFormat("Long Date");
  EXPECT_EQ("Wednesday, December 24, 2025", m->data(m->index(1, 0)).toString());
  // The grid is read-only: it has no edit triggers and no editable cells.
  EXPECT_EQ(QAbstractItemView::NoEditTriggers, f.grid->editTriggers());
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(BoundControlsTest, AUserClickOnARowMovesTheRecord) {
  CalendarForm f(calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-01-06", "b"}, {"2025-01-07", "c"}}));
  f.form.resize(600, 400);
  f.grid->setGeometry(0, 100, 600, 300);
  f.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
  QSignalSpy rowChanges(f.grid, &BoundGrid::RowColChange);
  // Clicks the centre of row 1, column 1 on the shown grid.
  const QRect cell = f.grid->visualRect(f.grid->model()->index(1, 1));
  QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(1, f.grid->Row());
  EXPECT_EQ(1, f.grid->Col());
  EXPECT_EQ("b", f.txtDetails->Text());
  // A user click fires RowColChange once, like a move by code.
  EXPECT_EQ(1, rowChanges.count());
}

// The contacts program's default grid: one column per field, captions the field names.
TEST_F(BoundControlsTest, ContactsSaveThroughGridColumnTexts) {
  const QString file = contactsFile("c.kvx", {"Ann", "Ben"});
  QWidget form;
  DataControl data(&form);
  data.setDatabaseName(file);
  data.setRecordSource("Addresses");
  BoundGrid grid(&form);
  grid.setDataSource(&data);
  data.Refresh();
  // With no columns added, each of the twelve fields gets one column captioned with its name.
  ASSERT_EQ(12, grid.ColumnCount());
  EXPECT_EQ("Street Address", grid.Columns(1).Caption());
  EXPECT_EQ("Cel", grid.model()->headerData(8, Qt::Horizontal).toString());
  // Column text writes go to the record buffer, so outside Edit they raise.
  EXPECT_EQ(dberr::kUpdateWithoutEdit, raisedBy([&] { grid.Columns(0).setText("x"); }));
  // SaveEntry: Edit, every column text, Update.
  data.Recordset().Edit();
  for (int i = 0; i < 12; ++i) grid.Columns(i).setText(QStringLiteral("v%1").arg(i));
  // The column text reads back from the buffer before Update.
  EXPECT_EQ("v3", grid.Columns(3).Text());
  data.Recordset().Update();
  EXPECT_EQ(QStringList({"v0|v1|v2|v3|v4|v5|v6|v7|v8|v9|v10|v11"}),
            datatest::query(file, "SELECT * FROM Addresses WHERE rowid=1"));
  // After Update the grid cell shows the written value.
  EXPECT_EQ("v0", grid.model()->data(grid.model()->index(0, 0)).toString());
  // AddEntry: AddNew, field 0 one blank, Update, MoveLast: the grid shows the new row.
  data.Recordset().AddNew();
  data.Recordset().Fields(0) = " ";
  data.Recordset().Update();
  data.Recordset().MoveLast();
  // MoveLast puts the grid on the added record, the third row (2).
  EXPECT_EQ(3, grid.model()->rowCount());
  EXPECT_EQ(2, grid.Row());
  EXPECT_EQ(" ", grid.Columns(0).Text());
  // Past the last record the column texts read "".
  data.Recordset().MoveNext();
  EXPECT_EQ("", grid.Columns(0).Text());
  // DeleteEntry: Delete, MoveFirst.
  data.Recordset().MoveLast();
  data.Recordset().Delete();
  data.Recordset().MoveFirst();
  // The deleted row leaves the grid, and MoveFirst shows "v0" in row 0.
  EXPECT_EQ(2, grid.model()->rowCount());
  EXPECT_EQ(0, grid.Row());
  EXPECT_EQ("v0", grid.Columns(0).Text());
}

TEST_F(BoundControlsTest, RowChangeFiresWhenAnotherRecordTakesTheSameRowNumber) {
  const QString file = contactsFile("c.kvx", {"Ann", "Ben", "Cy"});
  DataControl data;
  data.setDatabaseName(file);
  data.setRecordSource("Addresses");
  BoundGrid grid;
  grid.setDataSource(&data);
  data.Refresh();
  QSignalSpy rowChanges(&grid, &BoundGrid::RowColChange);
  // Setting the row that is already current fires nothing.
  grid.setRow(0);  // already there: no change
  EXPECT_EQ(0, rowChanges.count());
  // The contacts program's delete: Delete, MoveFirst; its row-change handler shows the entry.
  data.Recordset().Delete();
  // Delete fires a row change although the row number stays 0, and the column texts read ""
  // because there is no current record.
  EXPECT_EQ(1, rowChanges.count());
  EXPECT_EQ("", grid.Columns(0).Text());
  data.Recordset().MoveFirst();
  // MoveFirst fires again, and row 0 now holds Ben.
  EXPECT_EQ(2, rowChanges.count());
  EXPECT_EQ(0, grid.Row());
  EXPECT_EQ("Ben", grid.Columns(0).Text());
  // Refresh shows the first record of the file again: a change as well.
  data.Refresh();
  EXPECT_EQ(3, rowChanges.count());
  EXPECT_EQ("Ben", grid.Columns(0).Text());
}

// The calendar's choice of a day: scan the rows through the grid, reading the date box.
TEST_F(BoundControlsTest, CalendarDayScanKeepsNotesAndAddsMissingDays) {
  const QString file = calendarFile("c.cal", {{"2025-01-05", "a"}, {"2025-01-06", "b"}});
  CalendarForm f(file);
  auto chooseDay = [&](const QDate& day) {
    bool found = false;
    // The max(0, ...) keeps one pass on an empty recordset; the setRow error from that pass is
    // swallowed.
    const int last = std::max(0, f.data->Recordset().RecordCount() - 1);
    for (int i = 0; i <= last && !found; ++i) {
      try {
        // Moving to another row writes any pending box edit to the record left behind.
        f.grid->setRow(i);
      } catch (const com::Error&) {
      }
      try {
        // A date text that fails to convert raises, which counts as no match.
        found = com::Variant(f.txtDate->Text()).toDate().date() == day;
      } catch (const com::Error&) {
      }
    }
    if (!found) {
      f.data->Recordset().AddNew();
      f.txtDate->setText(day.toString("M/d/yyyy"));
      f.data->Recordset().Update();
      // After Update the form is back on the previous record, so MoveLast is needed to show the
      // new day.
      f.data->Recordset().MoveLast();
    }
  };
  // This edit is left pending on the first record and is written when the scan moves to row 1.
  f.txtDetails->setText("a, edited");
  chooseDay(QDate(2025, 1, 6));
  EXPECT_EQ("b", f.txtDetails->Text());
  chooseDay(QDate(2025, 1, 9));
  EXPECT_EQ("1/9/2025", f.txtDate->Text());
  // This edit is pending on the new 1/9 record; the scan for 1/5 writes it when it leaves row 2.
  f.txtDetails->setText("ninth");
  chooseDay(QDate(2025, 1, 5));
  chooseDay(QDate(2025, 1, 9));
  // "ninth" came back from the file when the scan found 1/9 again.
  EXPECT_EQ("ninth", f.txtDetails->Text());
  EXPECT_EQ(QStringList({"2025-01-05|a, edited", "2025-01-06|b", "2025-01-09|ninth"}),
            datatest::query(file, "SELECT Date, Details FROM CalInfo ORDER BY rowid"));
}

}  // namespace
