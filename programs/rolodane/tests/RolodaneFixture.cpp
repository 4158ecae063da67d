/*
 * Test helpers that start Rolodane on a contacts file built for the test, and read back what it
 * shows or stores. makeContacts copies the suite's template and inserts rows straight into its
 * Addresses table with SQLite. startWith stores First_Run as False and the file as kvx_File, then
 * start sets the command line and calls the program's Main. main and boxes read the window that
 * modGeneral keeps, and TearDown unloads the program before the base fixture tears down.
 */
#include "programs/rolodane/tests/RolodaneFixture.h"

#include <QFile>
#include <sqlite3.h>

#include "platform/data/BoundTextBox.h"
#include "platform/shell/ShellExecute.h"
#include "programs/rolodane/modGeneral.h"

void RolodaneFixture::SetUp() {
  ProgramFixture::SetUp();
  besideProgram(QStringLiteral("kvtmplt.kvt"));
  // Each test sees only the shell requests it made itself.
  shell::clearRecordedShellRequests();
}

void RolodaneFixture::TearDown() {
  rolodane::modGeneral::Unload();
  ProgramFixture::TearDown();
}

// Texts bind to the twelve columns in order. Columns past the end of a short entry stay unbound
// and are stored as NULL, and texts beyond the twelfth are ignored. SQLITE_TRANSIENT makes SQLite
// copy t, which dies at the end of each pass of the loop.
QString RolodaneFixture::makeContacts(const QString& name, const std::vector<QStringList>& entries) {
  const QString file = copyOfSuiteFile(QStringLiteral("kvtmplt.kvt"), name);
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  // One transaction holds all the inserts, committed before the file is closed and returned.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const QStringList& entry : entries) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Addresses (\"Name\", \"Street Address\", \"City\", \"Province\", \"Country\", "
                       "\"Postal Code\", \"Phone\", \"Fax\", \"Cel\", \"Email\", \"Webpage\", \"Other\") VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 0; i < 12; ++i) {
      if (i < entry.size()) {
        const QByteArray t = entry[i].toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
    sqlite3_step(st);
    sqlite3_finalize(st);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return file;
}

// Opens the file read-only and returns an empty list if that fails. A NULL Name becomes a null
// QString, so the list still has one item per row, in rowid order.
QStringList RolodaneFixture::names(const QString& file) {
  QStringList out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT Name FROM Addresses ORDER BY rowid", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

rolodane::frmMain& RolodaneFixture::start(const QStringList& args) {
  setCommandLine(args);
  return *rolodane::modGeneral::Main();
}

rolodane::frmMain& RolodaneFixture::startWith(const QString& file) {
  setSetting(QStringLiteral("First_Run"), QStringLiteral("False"));
  setSetting(QStringLiteral("kvx_File"), file);
  return start();
}

rolodane::frmMain& RolodaneFixture::main() const { return *rolodane::modGeneral::MainWindow(); }

// Text of each box in main().info, in that order.
QStringList RolodaneFixture::boxes() const {
  QStringList out;
  for (auto* box : main().info) out << box->Text();
  return out;
}
