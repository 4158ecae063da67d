/*
 * Sets up the calendar program for each test, and builds and reads its SQLite calendar files
 * directly. SetUp puts the template beside the program. makeCalendar copies that template and
 * inserts the given days, and rows reads them back in insertion order so tests can compare what
 * was stored. start and startWith drive modMain's start procedure through the command line and
 * settings. main and pick reach the window that procedure made, and TearDown unloads the program
 * before the base fixture cleans up.
 */
#include "programs/calendar/tests/CalendarFixture.h"

#include <QFile>
#include <sqlite3.h>

#include "platform/calendar/MonthCalendar.h"
#include "programs/calendar/modMain.h"

void CalendarFixture::SetUp() {
  ProgramFixture::SetUp();
  besideProgram(QStringLiteral("ctmplt.clt"));
}

void CalendarFixture::TearDown() {
  // The program is unloaded before the base fixture's teardown, while the root and settings it
  // runs in still exist.
  calendarapp::modMain::Unload();
  ProgramFixture::TearDown();
}

QString CalendarFixture::makeCalendar(const QString& name, const std::vector<std::pair<QString, QString>>& days) {
  const QString file = copyOfSuiteFile(QStringLiteral("ctmplt.clt"), name);
  sqlite3* db = nullptr;
  // QFile::encodeName gives the path in the local 8-bit encoding, so non-ASCII file names reach
  // SQLite intact.
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  for (const auto& [date, details] : days) {
    sqlite3_stmt* st = nullptr;
    // One statement is prepared and finalized per day, and days are inserted in the order given,
    // so rowid order matches `days`.
    sqlite3_prepare_v2(db, "INSERT INTO CalInfo (Date, Details) VALUES (?, ?)", -1, &st, nullptr);
    const QByteArray d = date.toUtf8(), t = details.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the QByteArrays may end with this loop pass.
    sqlite3_bind_text(st, 1, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, t.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return file;
}

QStringList CalendarFixture::rows(const QString& file) {
  QStringList out;
  sqlite3* db = nullptr;
  // A file that cannot be opened read-only gives an empty list.
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT Date, Details FROM CalInfo ORDER BY rowid", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto col = [&](int i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
    };
    // Only the first ten characters of the date are kept, and NULL columns read as empty strings.
    // For example, a row stored as 2026-04-02 with details "dentist\r\nat ten" becomes
    // "2026-04-02|dentist\r\nat ten".
    out << col(0).left(10) + u'|' + col(1);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

calendarapp::frmMain& CalendarFixture::start(const QStringList& args) {
  setCommandLine(args);
  return *calendarapp::modMain::Main();
}

calendarapp::frmMain& CalendarFixture::startWith(const QString& file) {
  // FirstRun False skips the welcome form, and Cal_File names the file to open, so the window
  // opens straight onto `file`.
  setSetting(QStringLiteral("FirstRun"), QStringLiteral("False"));
  setSetting(QStringLiteral("Cal_File"), file);
  return start();
}

calendarapp::frmMain& CalendarFixture::main() const { return *calendarapp::modMain::MainWindow(); }

void CalendarFixture::pick(const QDate& date) { main().Cal1->chooseDate(date); }
