#pragma once
// One hive: a SQLite database of keys and values. Internal to the registry library.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace winreg::detail {

using KeyId = int64_t;
constexpr KeyId kRootKey = 0;

struct StoredValue {
  QString name;
  uint32_t type = 0;
  QByteArray data;
};

struct KeyInfo {
  uint32_t subKeys = 0, maxSubKeyLength = 0, values = 0, maxValueNameLength = 0, maxValueLength = 0;
};

class Hive {
 public:
  explicit Hive(QString path);
  ~Hive();
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  // ERROR_SUCCESS, or why the hive cannot be used (the file is left as it is).
  long status() const { return status_; }
  const QString& path() const { return path_; }

  // Full folded path of a key ("software\\tallowby"); the root is "".
  static QString fold(const QStringList& components);

  std::optional<KeyId> find(const QString& foldedPath);
  // Creates the missing keys along the path; `created` tells whether the last one was new.
  long create(const QString& foldedPath, const QStringList& names, KeyId* id, bool* created);
  bool exists(KeyId id);
  // ERROR_SUCCESS while the key exists, ERROR_KEY_DELETED once it is gone. Key ids are never reused,
  // so a handle can never reach a key other than its own.
  long alive(KeyId id);
  QString pathOf(KeyId id);

  long query(KeyId key, const QString& name, StoredValue* out);
  long set(KeyId key, const QString& name, uint32_t type, const QByteArray& data);
  long removeValue(KeyId key, const QString& name);
  enum class Removal {
    Key,       // a key without sub-keys (ERROR_ACCESS_DENIED when it has some)
    Tree,      // a key with all below it
    Contents,  // everything below a key and its values; the key stays
  };
  long removeKey(KeyId key, Removal how);
  long value(KeyId key, uint32_t index, StoredValue* out);
  long subKey(KeyId key, uint32_t index, QString* name);
  long info(KeyId key, KeyInfo* out);

 private:
  long openWritable();
  long openReadOnly();
  int prepareSchema();
  bool upgradeKeyIds();
  void prepareStatements();
  long unusable();
  void closeDatabase();
  // `code` when the key still exists, else ERROR_KEY_DELETED.
  long missing(KeyId id, long code);
  sqlite3_stmt* prepare(const char* sql);
  bool exec(const char* sql);
  long begin();
  long commit();
  void rollback();
  long fail(const char* what);

  QString path_;
  sqlite3* db_ = nullptr;
  long status_ = 0;
  // The hive's file or folder cannot be written: writes are refused with ERROR_ACCESS_DENIED.
  bool readOnly_ = false;
  std::vector<sqlite3_stmt*> statements_;
  sqlite3_stmt* findKey_ = nullptr;
  sqlite3_stmt* keyExists_ = nullptr;
  sqlite3_stmt* keyPath_ = nullptr;
  sqlite3_stmt* insertKey_ = nullptr;
  sqlite3_stmt* queryValue_ = nullptr;
  sqlite3_stmt* upsertValue_ = nullptr;
  sqlite3_stmt* deleteValue_ = nullptr;
  sqlite3_stmt* valueAt_ = nullptr;
  sqlite3_stmt* subKeyAt_ = nullptr;
  sqlite3_stmt* countSubKeys_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteKeyValues_ = nullptr;
  sqlite3_stmt* deleteTree_ = nullptr;
  sqlite3_stmt* deleteTreeValues_ = nullptr;
  sqlite3_stmt* emptyTree_ = nullptr;
  sqlite3_stmt* emptyTreeValues_ = nullptr;
  sqlite3_stmt* subKeyInfo_ = nullptr;
  sqlite3_stmt* valueInfo_ = nullptr;
};

}  // namespace winreg::detail
