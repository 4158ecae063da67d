// Searching a 20,000-entry contacts file for a text only the last entry holds, through Rolodane's
// own search (the search form answered, the match shown in the boxes), beside a raw SQLite LIKE scan
// of the same file, in one run.
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/data/BoundTextBox.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/rolodane/forms/frmMain.h"
#include "programs/rolodane/forms/frmSearch.h"
#include "programs/common/ProgramHooks.h"
#include "programs/rolodane/modGeneral.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::secondsOf;

// Entry count in the filled file, and the number of timed rounds; both measurements report the
// average time of one round.
constexpr int kEntries = 20000;
constexpr int kRounds = 20;
// Only the last entry's City holds this text, so any search that runs in row order has to pass
// every other entry first.
const char* kWanted = "Zanzibar-Unique";

void fill(const QString& file) {
  sqlite3* db = nullptr;
  // The copied template must already contain the Addresses table, which the INSERT below expects.
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  // Every insert runs inside one transaction, so the 20,000 rows are committed together rather
  // than one by one.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO Addresses (Name, \"Street Address\", City, Phone, Email, Other) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &st, nullptr);
  for (int i = 0; i < kEntries; ++i) {
    const QByteArray name = "Person " + QByteArray::number(i);
    // Only entry 19999 gets kWanted; the others cycle through 97 city names, so entry 200 gets
    // "City 6".
    const QByteArray city = i == kEntries - 1 ? QByteArray(kWanted) : "City " + QByteArray::number(i % 97);
    const QByteArray street = QByteArray::number(i) + " Main Street";
    // Phone numbers cycle through 9000 values; entry 9500 gets "555-1500".
    const QByteArray phone = "555-" + QByteArray::number(1000 + i % 9000);
    const QByteArray mail = "person" + QByteArray::number(i) + "@example.org";
    const QByteArray other = "Met at the conference in " + QByteArray::number(1990 + i % 30);
    for (const auto& [slot, text] : {std::pair{1, &name}, {2, &street}, {3, &city}, {4, &phone}, {5, &mail}, {6, &other}})
      sqlite3_bind_text(st, slot, text->constData(), int(text->size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    // Resetting lets the one prepared statement be run again for the next row.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

double rawScan(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  // LIMIT 1 stops at the first match; since the match is the last row, the scan still reads the
  // whole table.
  sqlite3_prepare_v2(db, "SELECT rowid, * FROM Addresses WHERE City LIKE ?1 LIMIT 1", -1, &st, nullptr);
  const QByteArray pattern = QByteArray("%") + kWanted + "%";
  int found = 0;
  const double seconds = secondsOf([&] {
    for (int r = 0; r < kRounds; ++r) {
      sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
      // found counts the rounds that returned a row. A shortfall is reported on stderr, but the
      // timing is still returned.
      if (sqlite3_step(st) == SQLITE_ROW) ++found;
      sqlite3_reset(st);
    }
  });
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (found != kRounds) std::fprintf(stderr, "raw scan found %d of %d\n", found, kRounds);
  return seconds / kRounds;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir root;
  // The program's files go into a temporary root, set before QApplication is created.
  qputenv("TALLOWBY_ROOT", root.path().toLocal8Bit());
  QApplication app(argc, argv);
  QString why;
  if (!testsupport::registerSuiteControls({}, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
  }
  const QString file = root.filePath(QStringLiteral("big.kvx"));
  QFile::copy(testsupport::suiteFile(QStringLiteral("kvtmplt.kvt")), file);
  // QFile::copy keeps the template's permissions, so write access for the owner is added before
  // fill inserts rows.
  QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
  fill(file);

  const QString key = QStringLiteral("Software\\Tallowby\\Rolodane");
  // Marks the first run as done and points the program at the filled file.
  winreg::writeString(winreg::HKEY_CURRENT_USER, key, QStringLiteral("First_Run"), QStringLiteral("False"));
  winreg::writeString(winreg::HKEY_CURRENT_USER, key, QStringLiteral("kvx_File"), file);
  forms::ScriptedInteraction script;
  // Every modal dialog other than the search form is rejected. The search form gets search type 2
  // and the wanted text in upper case, then its OK is clicked.
  common::SetModalHandler([](QDialog& d) {
    auto* search = qobject_cast<rolodane::frmSearch*>(&d);
    if (!search) return int(QDialog::Rejected);
    search->cmbSearchType->setCurrentIndex(2);
    search->txtSearch->setText(QString::fromLatin1(kWanted).toUpper());
    search->OKButton->click();
    return search->result();
  });
  rolodane::frmMain* form = rolodane::modGeneral::Main();

  // Each round opens the search form through the handler above and runs the program's own search,
  // so the form is part of the timing.
  const double ours = secondsOf([&] {
                        for (int r = 0; r < kRounds; ++r) form->tbrMain_ButtonClick(QStringLiteral("search"));
                      }) / kRounds;
  // The match must show up in box 2 with its stored spelling, even though the query was typed in
  // upper case.
  const bool shown = form->info[2]->Text() == QLatin1String(kWanted);
  const double raw = rawScan(file);
  std::printf("search of %d entries, match in the last: Rolodane %.2f ms, raw SQLite LIKE %.2f ms, ratio %.1f "
              "(target at most 50)%s\n",
              kEntries, ours * 1000, raw * 1000, ours / raw, shown ? "" : "  [match not shown!]");
  rolodane::modGeneral::Unload();
  // The exit code reports only whether the match was shown; the timing ratio is printed but never
  // checked.
  return shown ? 0 : 1;
}
