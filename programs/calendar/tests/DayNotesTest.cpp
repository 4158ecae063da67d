// Choosing, adding and deleting days through the main window, on real calendar files.
#include <QPushButton>

#include "platform/calendar/MonthCalendar.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "programs/calendar/modActions.h"
#include "programs/calendar/tests/CalendarFixture.h"

using calendarapp::modActions::ChooseDay;

namespace {

// An empty subclass that gives the day-note tests their own suite name.
class DayNotesTest : public CalendarFixture {};

TEST_F(DayNotesTest, ChoosingADayWithARecordShowsItAndMakesNoSecondOne) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-01", "first"}, {"2026-03-05", "fifth"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 5));
  EXPECT_EQ(form.txtDetails->Text(), QStringLiteral("fifth"));
  // The date box shows M/d/yyyy, while the file keeps ISO dates.
  EXPECT_EQ(form.txtDate->Text(), QStringLiteral("3/5/2026"));
  EXPECT_TRUE(calendarapp::modActions::Found());
  // Leaving 3/5 and coming back must find the same record rather than add a second; the row count
  // after Close proves it.
  pick(QDate(2026, 3, 1));
  pick(QDate(2026, 3, 5));
  EXPECT_EQ(form.txtDetails->Text(), QStringLiteral("fifth"));
  // rows() opens the file on its own, so the data control is closed first so that what it holds
  // reaches the file.
  form.Data1->Close();
  EXPECT_EQ(rows(file).filter(QStringLiteral("2026-03-05")).size(), 1);
}

TEST_F(DayNotesTest, NotesTypedForANewDayAreKeptWhenTheDayIsLeft) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-01", "first"}});
  auto& form = startWith(file);
  pick(QDate(2026, 4, 2));
  EXPECT_FALSE(calendarapp::modActions::Found());
  EXPECT_EQ(form.txtDate->Text(), QStringLiteral("4/2/2026"));
  EXPECT_EQ(form.txtDetails->Text(), QString());
  // The CR LF inside the notes must be stored unchanged, as the check on the file shows.
  form.txtDetails->setText(QStringLiteral("dentist\r\nat ten"));
  // Leaving 4/2 by picking another day is what keeps the notes typed for it.
  pick(QDate(2026, 3, 1));
  form.Data1->Close();
  EXPECT_TRUE(rows(file).contains(QStringLiteral("2026-04-02|dentist\r\nat ten"))) << rows(file).join(u';').toStdString();
}

TEST_F(DayNotesTest, LeavingADayWithoutNotesDropsItsRecord) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-01", "first"}});
  auto& form = startWith(file);
  pick(QDate(2026, 4, 2));  // a new, empty day
  pick(QDate(2026, 3, 1));
  EXPECT_EQ(form.txtDetails->Text(), QStringLiteral("first"));
  form.Data1->Close();
  // Only the original row is left: the empty 4/2 record went when the day was left, and so did
  // today's record from opening.
  EXPECT_EQ(rows(file), QStringList{QStringLiteral("2026-03-01|first")});
}

TEST_F(DayNotesTest, TheEmptyDateDoesNothing) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-01", "first"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 1));
  QDate empty = calendarapp::modActions::EmptyDate();
  // ChooseDay is called directly with modActions' empty date; the form and the record count must
  // stay as they were for 3/1.
  ChooseDay(form, empty);
  EXPECT_EQ(form.txtDetails->Text(), QStringLiteral("first"));
  // One record: today's empty record from opening went when 3/1 was picked.
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 1);
}

TEST_F(DayNotesTest, AnEmptyFileGetsARecordForTheChosenDay) {
  const QString file = makeCalendar(QStringLiteral("empty.cal"));
  auto& form = startWith(file);
  // Opening showed today: the file has today's (empty) record now.
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 1);
  // Picking a new day replaces today's empty record with the new day's, so the count stays at 1.
  pick(QDate(2026, 7, 4));
  EXPECT_EQ(form.txtDate->Text(), QStringLiteral("7/4/2026"));
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 1);  // today's empty record went
}

TEST_F(DayNotesTest, UnreadableDatesNeverMatch) {
  // A row whose date cannot be read comes first in the file; it must neither stop 3/1 from being
  // found nor match a far date such as 9999-12-12.
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"not a date", "junk"}, {"2026-03-01", "first"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 1));
  EXPECT_EQ(form.txtDetails->Text(), QStringLiteral("first"));
  pick(QDate(9999, 12, 12));
  EXPECT_FALSE(calendarapp::modActions::Found());
}

TEST_F(DayNotesTest, DeleteEntryAsksAndNoKeepsTheRecord) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-01", "first"}, {"2026-03-05", "fifth"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 5));
  // The script answers the next prompt; No keeps the record.
  script_->answer(forms::vbNo);
  form.cmdDelete->click();
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_EQ(messages().last(), QStringLiteral("Are you sure you want to delete this entry?"));
  EXPECT_EQ(script_->asked().back().style, forms::vbYesNo | forms::vbQuestion);
  EXPECT_EQ(script_->asked().back().title, QStringLiteral("Calendar"));
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 2);  // today's empty record went when 3/5 was picked

  // Yes deletes 3/5, and the form then shows the file's first record.
  script_->answer(forms::vbYes);
  form.cmdDelete->click();
  EXPECT_EQ(form.txtDetails->Text(), QStringLiteral("first"));  // the first record of the file
  form.Data1->Close();
  EXPECT_TRUE(rows(file).filter(QStringLiteral("2026-03-05")).isEmpty());
}

// One reminder case: the notes stored for today, the Alarm setting, and whether the startup
// reminder is expected.
struct ReminderRow {
  const char* name;
  const char* notes;
  const char* alarm;  // "" leaves the setting out
  bool shown;
};

class ReminderTest : public CalendarFixture, public ::testing::WithParamInterface<ReminderRow> {};

TEST_P(ReminderTest, ShowsTodaysNotesOnlyWhenThereAreSomeAndAlarmIsOn) {
  const ReminderRow& row = GetParam();
  // The ISO form matches how makeCalendar stores dates.
  const QString today = QDate::currentDate().toString(Qt::ISODate);
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{today, QString::fromUtf8(row.notes)}});
  // An empty alarm leaves the setting unset, to test the default.
  if (*row.alarm) setSetting(QStringLiteral("Alarm"), QString::fromUtf8(row.alarm));
  startWith(file);
  const QStringList shown = messages();
  if (row.shown) {
    ASSERT_EQ(shown.size(), 1);
    // The reminder reads today's date as M/d/yyyy, a blank line, then the notes.
    EXPECT_EQ(shown[0], QDate::currentDate().toString(QStringLiteral("M/d/yyyy")) + QStringLiteral("\r\n\r\n") +
                            QString::fromUtf8(row.notes));
    EXPECT_EQ(script_->asked()[0].title, QStringLiteral("Today's Events"));
    EXPECT_EQ(script_->asked()[0].style, forms::vbInformation);
  } else {
    EXPECT_TRUE(shown.isEmpty());
  }
  // setting() gives "<missing>" for an unset key, so this check shows that starting up never
  // writes Alarm.
  EXPECT_EQ(setting(QStringLiteral("Alarm")), *row.alarm ? QString::fromUtf8(row.alarm) : QStringLiteral("<missing>"))
      << "Alarm is only read";
}

// An unset Alarm or "0" acts as on, "False" stops the reminder, and empty notes show nothing even
// with the alarm on.
INSTANTIATE_TEST_SUITE_P(Rows, ReminderTest,
                         ::testing::Values(ReminderRow{"notes_alarm_default", "Lunch with Ann", "", true},
                                           ReminderRow{"notes_alarm_true", "Lunch", "True", true},
                                           ReminderRow{"notes_alarm_false", "Lunch", "False", false},
                                           ReminderRow{"notes_alarm_zero_means_default", "Lunch", "0", true},
                                           ReminderRow{"no_notes", "", "True", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayNotesTest, TodayButtonShowsTodaysRecord) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-01", "first"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 1));
  // Today moves the calendar from 3/1 to the current date and shows that date's record.
  form.cmdToday->click();
  EXPECT_EQ(form.Cal1->value(), QDate::currentDate());
  EXPECT_EQ(form.txtDate->Text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
}

}  // namespace
