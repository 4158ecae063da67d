/*
 * Wraps one table of an SQLite file. open checks the path, opens it read-write without creating
 * it, probes the table, and records its columns, marking those with date or time types. readAll
 * loads every row with its rowid in rowid order. insert, update and remove each prepare a one-off
 * Statement and fill it through bind, which writes Dates as ISO text that readValue turns back
 * into dates. SQLite result codes become dberr numbers through numberFor and are thrown by fail,
 * and Seek statements are cached per SQL text in seeks_.
 */
#include "platform/data/Table.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFileInfo>

#include "platform/com/Error.h"
#include "platform/data/DataErrors.h"

namespace data {
namespace {

// Names are spliced into SQL text, so embedded double quotes are doubled: my"col becomes
// "my""col".
QString quoted(const QString& identifier) {
  QString inner = identifier;
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare is kept in rc_ for prepared() to report. sqlite3_finalize accepts the null
  // handle such a failure leaves.
  Statement(sqlite3* db, const QString& sql) { rc_ = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s_, nullptr); }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepared() const { return rc_; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Masking with 0xff reduces an extended result code to its primary code before matching.
int32_t numberFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return dberr::kLocked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return dberr::kCannotOpen;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return dberr::kNotADatabase;
    default: return dberr::kDiskError;
  }
}

com::Variant readValue(sqlite3_stmt* s, int column, bool isDate) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL: return com::Variant::null();
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(s, column);
      // Integers that fit 32 bits become int32_t, and larger ones become double: 5000000000 is
      // returned as a double.
      if (v >= INT32_MIN && v <= INT32_MAX) return com::Variant(static_cast<int32_t>(v));
      return com::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return com::Variant(sqlite3_column_double(s, column));
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
      return com::Variant(QByteArray(bytes, sqlite3_column_bytes(s, column)));
    }
    default: break;
  }
  // SQLITE_TEXT reaches this point through the default case.
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                                         sqlite3_column_bytes(s, column));
  if (isDate) {
    // A date field holding something else (written by another tool) is shown as it stands.
    const QDateTime d = QDateTime::fromString(text, Qt::ISODate);
    // A full date-time is tried first. A date-only text then becomes that day at midnight.
    if (d.isValid()) return com::Variant(d);
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid()) return com::Variant(QDateTime(day, QTime(0, 0)));
  }
  return com::Variant(text);
}

}  // namespace

QString isoDate(const QDateTime& value) {
  // Midnight is written as the bare date, matching what readValue accepts. Other times are written
  // to the second, with no zone.
  if (value.time() == QTime(0, 0)) return value.date().toString(Qt::ISODate);
  return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::unique_ptr<Table> Table::open(const QString& path, const QString& table) {
  const QFileInfo info(path);
  // An empty path and a missing path both raise 3024 with the path.
  if (path.isEmpty() || !info.exists()) raise(dberr::kFileNotFound, path);
  if (info.isDir()) raise(dberr::kNotADatabase, path);
  sqlite3* db = nullptr;
  // Never SQLITE_OPEN_CREATE: a missing file is an error, not a new empty database.
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed before
    // raising.
    sqlite3_close(db);
    raise(numberFor(rc), path);
  }
  // From here the Table owns the handle, and its destructor closes the connection if a later step
  // raises.
  std::unique_ptr<Table> opened(new Table(db, path, table));
  // A locked file is retried for up to 3000 ms before SQLITE_BUSY, which numberFor maps to 3260.
  sqlite3_busy_timeout(db, 3000);
  {
    // Reading the schema is the first access: a file that is not a database fails here, unwritten.
    Statement probe(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)));
    rc = probe.prepared();
    if (rc != SQLITE_OK) {
      // A plain SQLITE_ERROR from prepare, such as no such table, is reported as 3078 for the
      // table. Other codes, such as NOTADB, are reported against the path.
      if ((rc & 0xff) == SQLITE_ERROR) raise(dberr::kTableNotFound, table);
      raise(numberFor(rc), path);
    }
  }
  {
    Statement info(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
      FieldInfo field;
      field.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
      const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2))).toUpper();
      // Column 1 of table_info is the name and column 2 the declared type. "DATETIME" and
      // "TIMESTAMP" both match.
      field.isDate = type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME"));
      opened->fields_.push_back(field);
    }
  }
  if (opened->fields_.empty()) raise(dberr::kTableNotFound, table);  // a view or virtual table we cannot describe
  // The rollback journal keeps a closed file complete on its own, so users may copy it.
  {
    Statement mode(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (mode.prepared() == SQLITE_OK) sqlite3_step(mode.get());  // a read-only file keeps its mode
  }
  return opened;
}

Table::Table(sqlite3* db, QString path, QString table) : db_(db), path_(std::move(path)), table_(std::move(table)) {}

Table::~Table() {
  // Cached seek statements are finalized before the connection is closed.
  for (auto& [sql, statement] : seeks_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

// Only disk errors append SQLite's own message to the standard text.
void Table::fail(int rc) {
  const int32_t number = numberFor(rc);
  if (number == dberr::kDiskError) {
    throw com::Error(number, QStringLiteral("DAO"),
                     errorText(number, path_) + QLatin1Char(' ') + QString::fromUtf8(sqlite3_errmsg(db_)));
  }
  raise(number, path_);
}

std::vector<StoredRow> Table::readAll() {
  // Column 0 is the rowid and the fields follow from column 1. The rowid order is what Recordset's
  // Seek searches.
  Statement s(db_, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoted(table_)));
  if (s.prepared() != SQLITE_OK) fail(s.prepared());
  std::vector<StoredRow> rows;
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    StoredRow row;
    row.rowid = sqlite3_column_int64(s.get(), 0);
    row.values.reserve(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) row.values.push_back(readValue(s.get(), static_cast<int>(i) + 1, fields_[i].isDate));
    rows.push_back(std::move(row));
  }
  // The loop stops on any code other than SQLITE_ROW, and only SQLITE_DONE means every row was
  // read.
  if (rc != SQLITE_DONE) fail(rc);
  return rows;
}

void Table::bind(sqlite3_stmt* statement, int slot, const com::Variant& value) {
  using T = com::Variant::Type;
  // Empty, Null and Missing bind NULL. Integer, Long and Boolean bind as 64-bit integers, Date
  // binds as isoDate text, and other types bind by toString. SQLITE_TRANSIENT makes SQLite copy
  // the local bytes.
  switch (value.type()) {
    case T::Empty:
    case T::Null:
    case T::Missing: sqlite3_bind_null(statement, slot); return;
    case T::Integer:
    case T::Long:
    case T::Boolean: sqlite3_bind_int64(statement, slot, value.toLong()); return;
    case T::Double: sqlite3_bind_double(statement, slot, value.toDouble()); return;
    case T::Date: {
      const QByteArray text = isoDate(value.toDate()).toUtf8();
      sqlite3_bind_text(statement, slot, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      return;
    }
    case T::ByteArray: {
      const QByteArray& bytes = value.bytes();
      sqlite3_bind_blob(statement, slot, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      return;
    }
    default: break;
  }
  const QByteArray text = value.toString().toUtf8();
  sqlite3_bind_text(statement, slot, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

qint64 Table::insert(const std::vector<com::Variant>& values) {
  QStringList names, marks;
  for (const FieldInfo& f : fields_) {
    names << quoted(f.name);
    marks << QStringLiteral("?");
  }
  // Every field is written in field order, so `values` needs one entry per field. Unset AddNew
  // fields go in as NULL.
  Statement s(db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table_), names.join(u','), marks.join(u',')));
  if (s.prepared() != SQLITE_OK) fail(s.prepared());
  for (size_t i = 0; i < fields_.size(); ++i) bind(s.get(), static_cast<int>(i) + 1, values[i]);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) fail(rc);
  return sqlite3_last_insert_rowid(db_);
}

void Table::update(qint64 rowid, const std::vector<com::Variant>& values, const std::vector<bool>& changed) {
  QStringList sets;
  std::vector<size_t> bound;
  for (size_t i = 0; i < fields_.size(); ++i) {
    // Only changed fields are written. With none changed, no statement runs and nothing raises.
    if (!changed[i]) continue;
    sets << quoted(fields_[i].name) + QStringLiteral("=?");
    bound.push_back(i);
  }
  if (bound.empty()) return;
  Statement s(db_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(table_), sets.join(u',')));
  if (s.prepared() != SQLITE_OK) fail(s.prepared());
  int slot = 1;
  for (size_t i : bound) bind(s.get(), slot++, values[i]);
  // The rowid takes the slot after the values: two changed columns fill slots 1 and 2, and the
  // rowid goes in slot 3.
  sqlite3_bind_int64(s.get(), slot, rowid);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) fail(rc);
}

void Table::remove(qint64 rowid) {
  Statement s(db_, QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(table_)));
  if (s.prepared() != SQLITE_OK) fail(s.prepared());
  sqlite3_bind_int64(s.get(), 1, rowid);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) fail(rc);
}

// Linear, case-insensitive search, returning -1 when no field matches.
int Table::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

QString Table::indexColumn(const QString& indexName) {
  Statement list(db_, QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table_)));
  bool found = false;
  QString realName;
  while (sqlite3_step(list.get()) == SQLITE_ROW) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 1)));
    // The match ignores case but keeps the stored spelling for index_info. If several indexes
    // match, the last one wins.
    if (name.compare(indexName, Qt::CaseInsensitive) == 0) {
      found = true;
      realName = name;
    }
  }
  if (!found) return {};
  Statement info(db_, QStringLiteral("PRAGMA index_info(%1)").arg(quoted(realName)));
  // Only the index's first column counts. A Null name marks an expression column, which yields an
  // empty result.
  if (sqlite3_step(info.get()) != SQLITE_ROW || sqlite3_column_type(info.get(), 2) == SQLITE_NULL) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2)));
}

std::optional<qint64> Table::seek(const QString& column, const QString& comparison, const com::Variant& key) {
  static const QStringList kComparisons = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                                           QStringLiteral("<="), QStringLiteral("<")};
  // The comparison is spliced into the SQL, so only these five are accepted. Anything else raises
  // invalid procedure call.
  if (!kComparisons.contains(comparison)) com::raise(com::err::kInvalidProcedureCall);
  const int field = fieldIndex(column);
  if (field < 0) raise(dberr::kItemNotFound);
  // "<" and "<=" search downward for the nearest key below, the others upward, and ties go to the
  // lowest rowid. With keys 1, 3 and 5, ">= 2" finds 3 and "< 4" finds 3.
  const QString order = comparison.startsWith(QLatin1Char('<')) ? QStringLiteral("DESC") : QStringLiteral("ASC");
  const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 ? ORDER BY %2 %4, rowid LIMIT 1")
                          .arg(quoted(table_), quoted(fields_[field].name), comparison, order);
  // Indexing the map creates a null entry for new SQL. A failed prepare erases that entry again so
  // no null statement stays cached.
  sqlite3_stmt*& statement = seeks_[sql];
  if (!statement) {
    const int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
      seeks_.erase(sql);
      fail(rc);
    }
  }
  // Resets the statement and clears its bindings on every exit, including raises, so the cached
  // statement can be stepped again.
  struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  } reset{statement};
  com::Variant stored = key;
  // A date key is bound as ISO text like the stored dates. A key that is not a date raises 3421.
  if (fields_[field].isDate && key.type() != com::Variant::Type::Null) {
    try {
      stored = com::Variant(key.toDate());
    } catch (const com::Error&) {
      raise(dberr::kConversion);
    }
  }
  bind(statement, 1, stored);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return sqlite3_column_int64(statement, 0);
  if (rc != SQLITE_DONE) fail(rc);
  return std::nullopt;
}

}  // namespace data
