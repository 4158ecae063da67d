/*
 * Builds test files by copying the built templates into the test's temporary root and inserting
 * rows with SQL, and reads files back through a separate SQLite connection so checks see what was
 * committed to disk. Each query opens, runs and closes its own connection.
 */
#include "platform/data/tests/DataFixture.h"

#include <sqlite3.h>

#include <QFile>

namespace datatest {

QString contactsTemplate() { return QStringLiteral(TALLOWBY_SUITE_DIR "/kvtmplt.kvt"); }
QString calendarTemplate() { return QStringLiteral(TALLOWBY_SUITE_DIR "/ctmplt.clt"); }

QStringList query(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  QStringList rows;
  // Without SQLITE_OPEN_CREATE a missing file fails here instead of being created.
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file.toStdString();
    // A failed open can still leave a handle, which close releases.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
  } else {
    int rc;
    // Each row becomes its fields joined by '|', e.g. "Ann|555-0100".
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      QStringList fields;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        fields << (sqlite3_column_type(s, i) == SQLITE_NULL
                       ? QStringLiteral("<null>")
                       : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i))));
      }
      rows << fields.join(u'|');
    }
    if (rc != SQLITE_DONE) ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// The rows are dropped; errors still reach the test through ADD_FAILURE in query.
void exec(const QString& file, const QString& sql) { query(file, sql); }

QString DataTest::contactsFile(const QString& name, const QStringList& names) {
  const QString file = path(name);
  QFile::remove(file);
  EXPECT_TRUE(QFile::copy(contactsTemplate(), file));
  // The copy is made owner read-write whatever permissions the template carries.
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  for (const QString& n : names) {
    QString quotedName = n;
    // Single quotes are doubled for the SQL literal: O'Neil becomes 'O''Neil'.
    quotedName.replace(QLatin1Char('\''), QStringLiteral("''"));
    exec(file, QStringLiteral("INSERT INTO Addresses VALUES ('%1','','','','','','','','','','','')").arg(quotedName));
  }
  return file;
}

QString DataTest::calendarFile(const QString& name, const std::vector<std::pair<QString, QString>>& days) {
  const QString file = path(name);
  QFile::remove(file);
  EXPECT_TRUE(QFile::copy(calendarTemplate(), file));
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  for (const auto& [date, details] : days) {
    exec(file, QStringLiteral("INSERT INTO CalInfo VALUES ('%1','%2')").arg(date, details));
  }
  return file;
}

}  // namespace datatest
