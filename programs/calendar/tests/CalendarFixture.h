#pragma once
// The calendar in this process, in its own root with the suite's controls registered, every prompt
// answered from a script and every modal form handled by the test.
#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

#include "programs/common/testing/ProgramFixture.h"
#include "programs/calendar/forms/frmMain.h"

class CalendarFixture : public common::ProgramFixture {
 public:
  CalendarFixture() : ProgramFixture(QStringLiteral("Calendar"), QStringLiteral("Software\\Tallowby\\Calendar")) {}
  void SetUp() override;
  void TearDown() override;

  // A new calendar file (a copy of the template) with these days and notes, in this order.
  QString makeCalendar(const QString& name, const std::vector<std::pair<QString, QString>>& days = {});
  // Runs the start procedure with `args` as the command line.
  calendarapp::frmMain& start(const QStringList& args = {});
  calendarapp::frmMain& main() const;
  // Starts with `file` open (the settings name it, no first run).
  calendarapp::frmMain& startWith(const QString& file);

  // The rows of the file as stored: "date|details" (date as stored, ISO).
  static QStringList rows(const QString& file);

  // Picks a day on the calendar as a person would.
  void pick(const QDate& date);
};
