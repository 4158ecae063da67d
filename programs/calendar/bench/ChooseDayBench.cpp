// Choosing days at random in a calendar of 20 years of daily notes, through the calendar's own
// ChooseDay as a click on the month calendar runs it (the notes shown in the bound boxes), beside a
// raw indexed SQLite lookup of the same dates, in one run.
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/calendar/MonthCalendar.h"
#include "platform/data/BoundTextBox.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modMain.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::secondsOf;

// 7300 days is 20 years of 365 days, so with the leap days the range ends a few days before 2026.
const QDate kFirst(2006, 1, 1);
constexpr int kDays = 7300;
constexpr int kChoices = 2000;

// The rows go into the CalInfo table already present in the copied template. Return codes are not
// checked.
void fill(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  // A single transaction makes all 7300 inserts commit once instead of once per row.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO CalInfo (Date, Details) VALUES (?1, ?2)", -1, &st, nullptr);
  for (int i = 0; i < kDays; ++i) {
    const QByteArray date = kFirst.addDays(i).toString(Qt::ISODate).toLatin1();
    // For example, i = 10 gives "Notes of day 10\r\nMeeting at 9", since 8 + 10 % 9 = 9.
    const QByteArray notes = "Notes of day " + QByteArray::number(i) + "\r\nMeeting at " + QByteArray::number(8 + i % 9);
    sqlite3_bind_text(st, 1, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, notes.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Returns the mean seconds per lookup, using the same first-row-of-the-date query shape for each
// day.
double rawLookups(const QString& file, const std::vector<QDate>& days) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid, Date, Details FROM CalInfo WHERE Date = ?1 ORDER BY rowid LIMIT 1", -1, &st,
                     nullptr);
  int found = 0;
  // Only the loop is timed; opening, preparing and closing stay outside the timing.
  const double seconds = secondsOf([&] {
    for (const QDate& d : days) {
      const QByteArray key = d.toString(Qt::ISODate).toLatin1();
      sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) ++found;
      sqlite3_reset(st);
    }
  });
  sqlite3_finalize(st);
  sqlite3_close(db);
  // A missed date is reported but still counted in the timing.
  if (found != int(days.size())) std::fprintf(stderr, "raw lookups found %d of %zu\n", found, days.size());
  return seconds / double(days.size());
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir root;
  // Set before QApplication and every suite call, so everything after it sees the temporary root.
  qputenv("TALLOWBY_ROOT", root.path().toLocal8Bit());
  QApplication app(argc, argv);
  QString why;
  if (!testsupport::registerSuiteControls({}, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
  }
  const QString file = root.filePath(QStringLiteral("twenty-years.cal"));
  // The copy is made writable afterwards, since it can keep a read-only mode from the template.
  QFile::copy(testsupport::suiteFile(QStringLiteral("ctmplt.clt")), file);
  QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
  fill(file);

  std::vector<QDate> days;
  // Seed 42 picks the same days on every run. bounded(kDays) gives 0 to 7299, so every pick falls
  // inside the filled range.
  QRandomGenerator random(42);
  for (int i = 0; i < kChoices; ++i) days.push_back(kFirst.addDays(random.bounded(kDays)));

  const QString key = QStringLiteral("Software\\Tallowby\\Calendar");
  // Both settings are written before Main builds the form and reads them.
  winreg::writeString(winreg::HKEY_CURRENT_USER, key, QStringLiteral("FirstRun"), QStringLiteral("False"));
  winreg::writeString(winreg::HKEY_CURRENT_USER, key, QStringLiteral("Cal_File"), file);
  forms::ScriptedInteraction script;
  calendarapp::frmMain* form = calendarapp::modMain::Main();
  // Leave today's (empty) record behind, as a person would by picking a day with notes.
  form->Cal1->chooseDate(days.front());

  int wrong = 0;
  // Mean seconds per choice, including the check of the shown date.
  const double ours = secondsOf([&] {
                        for (const QDate& d : days) {
                          form->Cal1->chooseDate(d);
                          // For example, 2007-03-05 must show as "3/5/2007".
                          if (form->txtDate->Text() != d.toString(QStringLiteral("M/d/yyyy"))) ++wrong;
                        }
                      }) / double(days.size());
  const double raw = rawLookups(file, days);
  // The ratio is only printed. Nothing checks it against the target of 20.
  std::printf("choosing a day among %d: Calendar %.3f ms, raw indexed SQLite %.3f ms, ratio %.1f (target at most 20)%s\n",
              kDays, ours * 1000, raw * 1000, ours / raw, wrong ? "  [wrong day shown!]" : "");
  calendarapp::modMain::Unload();
  // The exit code is 1 only when some chosen day was shown wrongly.
  return wrong == 0 ? 0 : 1;
}
