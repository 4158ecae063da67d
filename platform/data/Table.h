#pragma once
// One table of an open SQLite file: its fields and the row operations the recordset needs.
// Internal to the data library.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "platform/com/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace data {

struct FieldInfo {
  QString name;
  bool isDate = false;  // declared DATE/DATETIME: values are dates kept as ISO text
};

struct StoredRow {
  qint64 rowid = 0;
  std::vector<com::Variant> values;
};

class Table {
 public:
  // Opens an existing file and checks the table; raises 3024, 3343, 3078, 3051 or 3043 and
  // writes nothing when it fails.
  static std::unique_ptr<Table> open(const QString& path, const QString& table);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const QString& path() const { return path_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  // The field of this name, compared without case; -1 for an unknown name.
  int fieldIndex(const QString& name) const;

  // Every row in stored (rowid) order.
  std::vector<StoredRow> readAll();
  qint64 insert(const std::vector<com::Variant>& values);
  void update(qint64 rowid, const std::vector<com::Variant>& values, const std::vector<bool>& changed);
  void remove(qint64 rowid);

  // The column an index of this table covers first; empty when there is no such index.
  QString indexColumn(const QString& indexName);
  // The rowid of the first row whose `column` compares to `key` (comparison "=", ">=", ">", "<=", "<").
  std::optional<qint64> seek(const QString& column, const QString& comparison, const com::Variant& key);

 private:
  Table(sqlite3* db, QString path, QString table);
  // A date is bound as its ISO text (isoDate), whatever the field.
  void bind(sqlite3_stmt* statement, int slot, const com::Variant& value);
  [[noreturn]] void fail(int rc);

  sqlite3* db_;
  QString path_;
  QString table_;
  std::vector<FieldInfo> fields_;
  // Seeks run often (a calendar looks up each chosen day): their statements are kept prepared.
  std::map<QString, sqlite3_stmt*> seeks_;
};

// Text of a date as the file keeps it: "yyyy-MM-dd", with "THH:mm:ss" when it has a time.
QString isoDate(const QDateTime& value);

}  // namespace data
