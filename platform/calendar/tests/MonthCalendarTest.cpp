/*
 * Tests the calendar's event contract. A date set by code raises no events. A user pick raises
 * BeforeDateChange while the old date is still shown, then DateChosen. Picking the same day again
 * skips the first event. Enter on a day selected with the keyboard chooses it. Out-of-range and
 * invalid dates throw 380 and leave the value alone. An error from a DateChosen handler reaches
 * the Error event, and a nonzero out flag there stops the message box.
 */
#include "platform/calendar/MonthCalendar.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

#include "platform/com/Error.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"

using calendar::MonthCalendar;

namespace {

class MonthCalendarTest : public testsupport::TempRootTest {};

TEST_F(MonthCalendarTest, SettingTheDateByCodeRaisesNoEvent) {
  MonthCalendar cal;
  QSignalSpy before(&cal, &MonthCalendar::BeforeDateChange);
  QSignalSpy chosen(&cal, &MonthCalendar::DateChosen);
  cal.setValue(QDate(2026, 3, 14));
  EXPECT_EQ(cal.value(), QDate(2026, 3, 14));
  EXPECT_EQ(cal.widget()->selectedDate(), QDate(2026, 3, 14));
  EXPECT_EQ(before.count(), 0);
  EXPECT_EQ(chosen.count(), 0);
}

TEST_F(MonthCalendarTest, PickingADayLeavesTheOldOneFirstThenGivesTheChosenDate) {
  MonthCalendar cal;
  cal.setValue(QDate(2026, 3, 14));
  QStringList order;
  // The handler also records value(), which shows the event fires before shown_ moves.
  QObject::connect(&cal, &MonthCalendar::BeforeDateChange, [&](const QDate& d) {
    order << QStringLiteral("leave ") + d.toString(Qt::ISODate) + QStringLiteral(" shown ") +
                 cal.value().toString(Qt::ISODate);
  });
  QObject::connect(&cal, &MonthCalendar::DateChosen, [&](const QDate& prev, const QDate& d) {
    order << QStringLiteral("chosen ") + prev.toString(Qt::ISODate) + QStringLiteral(" -> ") +
                 d.toString(Qt::ISODate);
  });
  // Emitting the widget's own clicked signal stands for a mouse pick without real input.
  emit cal.widget()->clicked(QDate(2026, 3, 20));
  EXPECT_EQ(order, (QStringList{QStringLiteral("leave 2026-03-14 shown 2026-03-14"),
                                QStringLiteral("chosen 2026-03-14 -> 2026-03-20")}));
  EXPECT_EQ(cal.value(), QDate(2026, 3, 20));
}

TEST_F(MonthCalendarTest, PickingTheShownDayAgainChoosesItWithoutLeavingIt) {
  MonthCalendar cal;
  cal.setValue(QDate(2026, 3, 14));
  QSignalSpy before(&cal, &MonthCalendar::BeforeDateChange);
  QSignalSpy chosen(&cal, &MonthCalendar::DateChosen);
  cal.chooseDate(QDate(2026, 3, 14));
  EXPECT_EQ(before.count(), 0);
  EXPECT_EQ(chosen.count(), 1);
}

TEST_F(MonthCalendarTest, EnterOnAKeyboardSelectedDayChoosesIt) {
  MonthCalendar cal;
  cal.setValue(QDate(2026, 3, 14));
  // The widget is shown so key events reach its inner view; Right moves the selection from 14 to
  // 15, and only Return picks it.
  cal.show();
  QSignalSpy chosen(&cal, &MonthCalendar::DateChosen);
  cal.widget()->setFocus();
  QTest::keyClick(cal.widget()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Right);
  QTest::keyClick(cal.widget()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
  // Exactly one choice proves the Right key alone chose nothing.
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(1).toDate(), QDate(2026, 3, 15));
}

TEST_F(MonthCalendarTest, OutOfRangeDatesAreRefused) {
  MonthCalendar cal;
  cal.setValue(QDate(2026, 3, 14));
  try {
    cal.setValue(QDate(1600, 1, 1));
    FAIL() << "no error";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number, 380);
  }
  // The refused value leaves the earlier date in place.
  EXPECT_EQ(cal.value(), QDate(2026, 3, 14));
  // A default QDate is invalid and is refused too.
  EXPECT_THROW(cal.setValue(QDate()), com::Error);
}

TEST_F(MonthCalendarTest, ErrorEventCanKeepTheControlFromShowingTheError) {
  // Message boxes go to the script, whose asked() list records them instead of showing them.
  forms::ScriptedInteraction script;
  MonthCalendar cal;
  struct Seen { int number; QString description, source; };
  std::vector<Seen> seen;
  int outFlag = 0;
  QObject::connect(&cal, &MonthCalendar::Error,
                   [&](int n, const QString& d, const QString& s, int* cancel) {
                     seen.push_back({n, d, s});
                     *cancel = outFlag;
                   });
  // A handler of the chosen day that fails reaches the error event.
  QObject::connect(&cal, &MonthCalendar::DateChosen, [](const QDate&, const QDate& d) {
    // The arguments are number, source, then description, so the event sees source "Data1".
    if (d.day() == 13) throw com::Error(3021, QStringLiteral("Data1"), QStringLiteral("No current record."));
  });
  // Any nonzero flag keeps the box from showing; 3 is just nonzero.
  outFlag = 3;
  cal.chooseDate(QDate(2026, 3, 13));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].number, 3021);
  EXPECT_EQ(seen[0].description, QStringLiteral("No current record."));
  EXPECT_EQ(seen[0].source, QStringLiteral("Data1"));
  EXPECT_TRUE(script.asked().empty());

  outFlag = 0;  // left alone: the control shows it
  // A different date whose day is 13, so the handler throws again and the pick is not a repeat of
  // the shown day.
  cal.chooseDate(QDate(2026, 2, 13));
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.asked()[0].text, QStringLiteral("No current record."));
}

}  // namespace
