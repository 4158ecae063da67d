#include "platform/registry/Hive.h"

#include <sqlite3.h>

#include <QDebug>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/registry/Registry.h"

namespace winreg::detail {
namespace {

// Not a result code: the hive is to be opened for reading only.
constexpr long kOpenReadOnly = -1;
constexpr int kBusyTimeoutMs = 15000;

void bindText(sqlite3_stmt* s, int i, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(s, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* s, int i) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

QByteArray columnBlob(sqlite3_stmt* s, int i) {
  const void* p = sqlite3_column_blob(s, i);
  return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s, i));
}

// Resets a statement when the scope ends, so it never holds a read lock.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

}  // namespace

Hive::Hive(QString path) : path_(std::move(path)) {
  status_ = openWritable();
  if (status_ == kOpenReadOnly) status_ = openReadOnly();
  if (status_ != ERROR_SUCCESS) return;
  prepareStatements();
}

// Opens the hive for writing and brings its schema up to date. Answers kOpenReadOnly when the file
// or its folder cannot be written, so the caller opens it for reading instead.
long Hive::openWritable() {
  const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK || sqlite3_db_readonly(db_, "main") == 1) {
    // A missing file in a folder we may not write, or a file we may only read.
    closeDatabase();
    return kOpenReadOnly;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Several processes may create and open the same hive at once. Some of the steps below meet a lock
  // that SQLite does not wait on (changing the journal mode, a schema read that must become a write),
  // so the whole opening is tried again until it succeeds or the busy time is spent.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (int attempt = 0;; ++attempt) {
    const int code = prepareSchema();
    if (code == SQLITE_OK) return ERROR_SUCCESS;
    const int primary = code & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
        primary == SQLITE_AUTH) {
      closeDatabase();
      return kOpenReadOnly;
    }
    if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) && std::chrono::steady_clock::now() < deadline) {
      // Back off a little more each time, with some spread so the processes do not meet again (a
      // generator seeded per process: std::rand would give every process the same spread).
      const int ms = std::min(50, 1 + attempt) + QRandomGenerator::global()->bounded(5);
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      continue;
    }
    return unusable();
  }
}

// One attempt at the journal mode and the tables; an SQLite result code.
int Hive::prepareSchema() {
  // WAL lets readers in other processes go on while one writes; NORMAL sync keeps every committed
  // write across a killed process (only a power cut may lose the last ones).
  // (A file that cannot take the WAL journal keeps the one it has, as before.)
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) return sqlite3_extended_errcode(db_);
  if (!exec("BEGIN IMMEDIATE")) return sqlite3_extended_errcode(db_);
  // Key ids are never handed out twice (AUTOINCREMENT), so a handle to a deleted key can never reach
  // a key created after it.
  const bool ok =
      exec("CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL,"
           " name TEXT NOT NULL, path TEXT NOT NULL UNIQUE)") &&
      upgradeKeyIds() && exec("CREATE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, path)") &&
      exec("CREATE TABLE IF NOT EXISTS vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name TEXT NOT NULL,"
           " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, fold))");
  int code = ok ? SQLITE_OK : sqlite3_extended_errcode(db_);
  if (ok && !exec("COMMIT")) code = sqlite3_extended_errcode(db_);
  if (code != SQLITE_OK) rollback();
  return code;
}

// Hives written before key ids were kept unique reused the ids of deleted keys: copy their keys into
// a table that does not (ids kept, so values stay with their keys).
bool Hive::upgradeKeyIds() {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'keys'", -1, &s,
                         nullptr) != SQLITE_OK)
    return false;
  const bool current = sqlite3_step(s) == SQLITE_ROW &&
                       QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).contains("AUTOINCREMENT");
  sqlite3_finalize(s);
  if (current) return true;
  return exec("CREATE TABLE keys_unique(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL,"
              " name TEXT NOT NULL, path TEXT NOT NULL UNIQUE)") &&
         exec("INSERT INTO keys_unique(id, parent, name, path) SELECT id, parent, name, path FROM keys") &&
         exec("DROP TABLE keys") && exec("ALTER TABLE keys_unique RENAME TO keys");
}

// Opens the hive of a root we may not write: reads answer what is stored, writes are refused.
long Hive::openReadOnly() {
  readOnly_ = true;
  if (!QFileInfo::exists(path_)) {
    // Nothing stored yet and nothing can be: an empty hive.
    const int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK || prepareSchema() != SQLITE_OK) return unusable();
    return ERROR_SUCCESS;
  }
  const QByteArray uri = "file:" + QUrl::toPercentEncoding(path_, "/") + "?mode=ro";
  for (const char* extra : {"", "&immutable=1"}) {
    // A WAL hive needs its shared-memory file beside it; where that cannot be made, nobody can be
    // writing the hive either, so it is read as it stands.
    closeDatabase();
    if (sqlite3_open_v2((uri + extra).constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      continue;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (exec("SELECT count(*) FROM keys, vals WHERE 0")) return ERROR_SUCCESS;
    const int primary = sqlite3_errcode(db_);
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_BUSY) break;
  }
  return unusable();
}

long Hive::unusable() {
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
  const long status = (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) ? ERROR_REGISTRY_CORRUPT : ERROR_REGISTRY_IO_FAILED;
  const QString message = QStringLiteral("registry hive %1 %2 (%3); it is left as it is")
                              .arg(path_,
                                   status == ERROR_REGISTRY_CORRUPT ? QStringLiteral("is not a registry database")
                                                                    : QStringLiteral("cannot be used"),
                                   db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("cannot be opened"));
  // The hive is tried again at the next call; say so once, not at every call.
  static QSet<QString> told;
  if (!told.contains(message)) {
    told.insert(message);
    qWarning().noquote() << message;
  }
  closeDatabase();
  return status;
}

void Hive::closeDatabase() {
  for (auto* s : statements_) sqlite3_finalize(s);
  statements_.clear();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void Hive::prepareStatements() {
  findKey_ = prepare("SELECT id FROM keys WHERE path = ?1");
  keyExists_ = prepare("SELECT 1 FROM keys WHERE id = ?1");
  keyPath_ = prepare("SELECT path FROM keys WHERE id = ?1");
  insertKey_ = prepare("INSERT INTO keys(parent, name, path) VALUES(?1, ?2, ?3)");
  queryValue_ = prepare("SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
  upsertValue_ = prepare(
      "INSERT INTO vals(key, name, fold, type, data) SELECT ?1, ?2, ?3, ?4, ?5"
      " WHERE ?1 = 0 OR EXISTS(SELECT 1 FROM keys WHERE id = ?1)"
      " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
  deleteValue_ = prepare("DELETE FROM vals WHERE key = ?1 AND fold = ?2");
  valueAt_ = prepare("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
  subKeyAt_ = prepare("SELECT name FROM keys WHERE parent = ?1 ORDER BY path LIMIT 1 OFFSET ?2");
  countSubKeys_ = prepare("SELECT count(*) FROM keys WHERE parent = ?1");
  deleteKey_ = prepare("DELETE FROM keys WHERE id = ?1");
  deleteKeyValues_ = prepare("DELETE FROM vals WHERE key = ?1");
  // '\' + 1 is ']': every path below ?1 sorts between the two.
  deleteTreeValues_ = prepare(
      "DELETE FROM vals WHERE key IN (SELECT id FROM keys WHERE path = ?1"
      " OR (path >= ?1 || '\\' AND path < ?1 || ']'))");
  deleteTree_ = prepare("DELETE FROM keys WHERE path = ?1 OR (path >= ?1 || '\\' AND path < ?1 || ']')");
  emptyTreeValues_ = prepare(
      "DELETE FROM vals WHERE key = ?2 OR key IN (SELECT id FROM keys WHERE path >= ?1 || '\\' AND path < ?1 || ']')");
  emptyTree_ = prepare("DELETE FROM keys WHERE path >= ?1 || '\\' AND path < ?1 || ']'");
  subKeyInfo_ = prepare("SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1");
  valueInfo_ = prepare(
      "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0) FROM vals WHERE key = ?1");
  if (std::find(statements_.begin(), statements_.end(), nullptr) != statements_.end()) status_ = unusable();
}

Hive::~Hive() { closeDatabase(); }

sqlite3_stmt* Hive::prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    qWarning() << "registry statement cannot be prepared:" << sqlite3_errmsg(db_);
    s = nullptr;
  }
  statements_.push_back(s);
  return s;
}

bool Hive::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

long Hive::fail(const char* what) {
  qWarning().noquote() << QStringLiteral("registry hive %1: %2 (%3)")
                              .arg(path_, QString::fromLatin1(what),
                                   db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString());
  return ERROR_REGISTRY_IO_FAILED;
}

long Hive::begin() {
  if (readOnly_) return ERROR_ACCESS_DENIED;
  return exec("BEGIN IMMEDIATE") ? ERROR_SUCCESS : fail("cannot start a write");
}
long Hive::commit() {
  if (exec("COMMIT")) return ERROR_SUCCESS;
  const long rc = fail("cannot commit a write");
  rollback();
  return rc;
}
void Hive::rollback() { exec("ROLLBACK"); }

QString Hive::fold(const QStringList& components) {
  return components.join(QLatin1Char('\\')).toCaseFolded();
}

std::optional<KeyId> Hive::find(const QString& foldedPath) {
  if (foldedPath.isEmpty()) return kRootKey;
  Reset r{findKey_};
  bindText(findKey_, 1, foldedPath);
  if (sqlite3_step(findKey_) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(findKey_, 0);
}

long Hive::alive(KeyId id) { return missing(id, ERROR_SUCCESS); }

long Hive::missing(KeyId id, long code) { return exists(id) ? code : ERROR_KEY_DELETED; }

bool Hive::exists(KeyId id) {
  if (id == kRootKey) return true;
  Reset r{keyExists_};
  sqlite3_bind_int64(keyExists_, 1, id);
  return sqlite3_step(keyExists_) == SQLITE_ROW;
}

QString Hive::pathOf(KeyId id) {
  if (id == kRootKey) return {};
  Reset r{keyPath_};
  sqlite3_bind_int64(keyPath_, 1, id);
  if (sqlite3_step(keyPath_) != SQLITE_ROW) return {};
  return columnText(keyPath_, 0);
}

long Hive::create(const QString& foldedPath, const QStringList& names, KeyId* id, bool* created) {
  if (auto found = find(foldedPath)) {
    *id = *found;
    *created = false;
    return ERROR_SUCCESS;
  }
  if (long rc = begin()) return rc;
  KeyId parent = kRootKey;
  const QStringList folded = foldedPath.split(QLatin1Char('\\'));
  QString prefix;
  for (qsizetype i = 0; i < names.size(); ++i) {
    prefix = i == 0 ? folded[i] : prefix + QLatin1Char('\\') + folded[i];
    if (auto found = find(prefix)) {
      parent = *found;
      *created = false;
      continue;
    }
    Reset r{insertKey_};
    sqlite3_bind_int64(insertKey_, 1, parent);
    bindText(insertKey_, 2, names[i]);
    bindText(insertKey_, 3, prefix);
    if (sqlite3_step(insertKey_) != SQLITE_DONE) {
      const long rc = fail("cannot create a key");
      rollback();
      return rc;
    }
    parent = sqlite3_last_insert_rowid(db_);
    *created = true;
  }
  if (long rc = commit()) return rc;
  *id = parent;
  return ERROR_SUCCESS;
}

long Hive::query(KeyId key, const QString& name, StoredValue* out) {
  Reset r{queryValue_};
  sqlite3_bind_int64(queryValue_, 1, key);
  bindText(queryValue_, 2, name.toCaseFolded());
  const int rc = sqlite3_step(queryValue_);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(queryValue_);
    return missing(key, ERROR_FILE_NOT_FOUND);
  }
  if (rc != SQLITE_ROW) return fail("cannot read a value");
  out->name = columnText(queryValue_, 0);
  out->type = static_cast<uint32_t>(sqlite3_column_int64(queryValue_, 1));
  out->data = columnBlob(queryValue_, 2);
  return ERROR_SUCCESS;
}

long Hive::set(KeyId key, const QString& name, uint32_t type, const QByteArray& data) {
  if (readOnly_) return missing(key, ERROR_ACCESS_DENIED);
  Reset r{upsertValue_};
  sqlite3_bind_int64(upsertValue_, 1, key);
  bindText(upsertValue_, 2, name);
  bindText(upsertValue_, 3, name.toCaseFolded());
  sqlite3_bind_int64(upsertValue_, 4, type);
  sqlite3_bind_blob(upsertValue_, 5, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(upsertValue_) != SQLITE_DONE) return fail("cannot write a value");
  return sqlite3_changes(db_) == 0 ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

long Hive::removeValue(KeyId key, const QString& name) {
  if (readOnly_) return missing(key, ERROR_ACCESS_DENIED);
  Reset r{deleteValue_};
  sqlite3_bind_int64(deleteValue_, 1, key);
  bindText(deleteValue_, 2, name.toCaseFolded());
  if (sqlite3_step(deleteValue_) != SQLITE_DONE) return fail("cannot delete a value");
  return sqlite3_changes(db_) == 0 ? missing(key, ERROR_FILE_NOT_FOUND) : ERROR_SUCCESS;
}

long Hive::removeKey(KeyId key, Removal how) {
  if (key == kRootKey) return ERROR_ACCESS_DENIED;
  if (long rc = begin()) return rc;
  auto step = [&](sqlite3_stmt* s, auto bind) {
    Reset r{s};
    bind(s);
    return sqlite3_step(s);
  };
  long result = ERROR_SUCCESS;
  if (!exists(key)) {
    result = ERROR_FILE_NOT_FOUND;
  } else if (how == Removal::Tree) {
    const QString path = pathOf(key);
    auto bindPath = [&](sqlite3_stmt* s) { bindText(s, 1, path); };
    if (step(deleteTreeValues_, bindPath) != SQLITE_DONE || step(deleteTree_, bindPath) != SQLITE_DONE)
      result = fail("cannot delete a key");
  } else if (how == Removal::Contents) {
    const QString path = pathOf(key);
    auto bindBoth = [&](sqlite3_stmt* s) {
      bindText(s, 1, path);
      if (sqlite3_bind_parameter_count(s) > 1) sqlite3_bind_int64(s, 2, key);
    };
    if (step(emptyTreeValues_, bindBoth) != SQLITE_DONE || step(emptyTree_, bindBoth) != SQLITE_DONE)
      result = fail("cannot delete a key");
  } else {
    auto bindId = [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, key); };
    int64_t children = 0;
    {
      Reset r{countSubKeys_};
      bindId(countSubKeys_);
      if (sqlite3_step(countSubKeys_) == SQLITE_ROW) children = sqlite3_column_int64(countSubKeys_, 0);
    }
    if (children > 0) {
      result = ERROR_ACCESS_DENIED;  // as on NT: sub-keys must go first
    } else if (step(deleteKeyValues_, bindId) != SQLITE_DONE || step(deleteKey_, bindId) != SQLITE_DONE) {
      result = fail("cannot delete a key");
    }
  }
  if (result != ERROR_SUCCESS) {
    rollback();
    return result;
  }
  return commit();
}

long Hive::value(KeyId key, uint32_t index, StoredValue* out) {
  Reset r{valueAt_};
  sqlite3_bind_int64(valueAt_, 1, key);
  sqlite3_bind_int64(valueAt_, 2, index);
  const int rc = sqlite3_step(valueAt_);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(valueAt_);
    return missing(key, ERROR_NO_MORE_ITEMS);
  }
  if (rc != SQLITE_ROW) return fail("cannot enumerate values");
  out->name = columnText(valueAt_, 0);
  out->type = static_cast<uint32_t>(sqlite3_column_int64(valueAt_, 1));
  out->data = columnBlob(valueAt_, 2);
  return ERROR_SUCCESS;
}

long Hive::subKey(KeyId key, uint32_t index, QString* name) {
  Reset r{subKeyAt_};
  sqlite3_bind_int64(subKeyAt_, 1, key);
  sqlite3_bind_int64(subKeyAt_, 2, index);
  const int rc = sqlite3_step(subKeyAt_);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(subKeyAt_);
    return missing(key, ERROR_NO_MORE_ITEMS);
  }
  if (rc != SQLITE_ROW) return fail("cannot enumerate keys");
  *name = columnText(subKeyAt_, 0);
  return ERROR_SUCCESS;
}

long Hive::info(KeyId key, KeyInfo* out) {
  if (long rc = alive(key)) return rc;
  {
    Reset r{subKeyInfo_};
    sqlite3_bind_int64(subKeyInfo_, 1, key);
    if (sqlite3_step(subKeyInfo_) != SQLITE_ROW) return fail("cannot read key information");
    out->subKeys = static_cast<uint32_t>(sqlite3_column_int64(subKeyInfo_, 0));
    out->maxSubKeyLength = static_cast<uint32_t>(sqlite3_column_int64(subKeyInfo_, 1));
  }
  Reset r{valueInfo_};
  sqlite3_bind_int64(valueInfo_, 1, key);
  if (sqlite3_step(valueInfo_) != SQLITE_ROW) return fail("cannot read key information");
  out->values = static_cast<uint32_t>(sqlite3_column_int64(valueInfo_, 0));
  out->maxValueNameLength = static_cast<uint32_t>(sqlite3_column_int64(valueInfo_, 1));
  out->maxValueLength = static_cast<uint32_t>(sqlite3_column_int64(valueInfo_, 2));
  return ERROR_SUCCESS;
}

}  // namespace winreg::detail
