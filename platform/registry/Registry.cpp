#include "platform/registry/Registry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <QHash>

#include "platform/base/RootFolder.h"
#include "platform/registry/Hive.h"

namespace winreg {
namespace {

using detail::Hive;
using detail::KeyId;
using detail::StoredValue;

const QString kClassesPath = QStringLiteral("software\\classes");

struct OpenKey {
  Hive* hive = nullptr;
  KeyId id = detail::kRootKey;
  QString path;  // folded
};

class Store {
 public:
  std::mutex mutex;

  // Resolves a handle; null when it is not valid.
  OpenKey* resolve(HKEY key) {
    followRoot();
    if (key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS) {
      OpenKey& root = roots_[key - HKEY_CLASSES_ROOT];
      // The classes key may have been deleted with its parent: it is made again, as it always exists.
      if (root.hive && key == HKEY_CLASSES_ROOT && !root.hive->exists(root.id)) root.hive = nullptr;
      if (!root.hive) {
        root.hive = hive(key);
        if (!root.hive) return nullptr;
        root.id = detail::kRootKey;
        if (key == HKEY_CLASSES_ROOT) {
          bool created = false;
          const long rc = root.hive->create(kClassesPath, {QStringLiteral("Software"), QStringLiteral("Classes")},
                                            &root.id, &created);
          if (rc != ERROR_SUCCESS) {
            // A hive that cannot be written and has no classes key holds no classes.
            lastHiveStatus_ = rc == ERROR_ACCESS_DENIED ? ERROR_FILE_NOT_FOUND : rc;
            root.hive = nullptr;
            return nullptr;
          }
          root.path = kClassesPath;
        }
      }
      return &root;
    }
    auto it = handles_.find(key);
    return it == handles_.end() ? nullptr : &it->second;
  }

  // Why resolve() found no key for a handle: not a handle, or a predefined root that cannot be used.
  long rootStatus(HKEY key) const {
    if (key < HKEY_CLASSES_ROOT || key > HKEY_USERS) return ERROR_INVALID_HANDLE;
    return lastHiveStatus_;
  }

  HKEY add(OpenKey k) {
    const HKEY handle = next_;
    next_ += 4;
    handles_.emplace(handle, std::move(k));
    return handle;
  }

  bool close(HKEY key) { return handles_.erase(key) > 0; }

  void closeAll() {
    handles_.clear();
    for (auto& r : roots_) r = OpenKey{};
    hives_.clear();
  }

 private:
  // Tests and tools point TALLOWBY_ROOT elsewhere: the hives follow.
  void followRoot() {
    const char* env = std::getenv("TALLOWBY_ROOT");
    if (!env) env = "";
    if (rootEnv_ != env) {
      closeAll();
      rootEnv_ = env;
    }
  }

  Hive* hive(HKEY key) {
    const char* file = key == HKEY_CURRENT_USER ? "user.db" : key == HKEY_USERS ? "users.db" : "machine.db";
    auto& slot = hives_[file];
    if (!slot) {
      slot = std::make_unique<Hive>(base::registryFolder() + QLatin1Char('/') + QLatin1String(file));
    }
    if (slot->status() != ERROR_SUCCESS) {
      // Tried again at the next call: a hive that was busy or missing may be usable by then.
      lastHiveStatus_ = slot->status();
      slot.reset();
      return nullptr;
    }
    return slot.get();
  }

  std::string rootEnv_ = "\x01unset";
  std::unordered_map<std::string, std::unique_ptr<Hive>> hives_;
  OpenKey roots_[4];
  std::unordered_map<HKEY, OpenKey> handles_;
  HKEY next_ = 0x100;
  long lastHiveStatus_ = ERROR_SUCCESS;
};

Store& store() {
  static Store s;
  return s;
}

// Splits a sub-key path. One trailing '\' is allowed; a leading one or an empty component is not.
long parsePath(const QString& subKey, QStringList* names) {
  names->clear();
  if (subKey.startsWith(QLatin1Char('\\'))) return ERROR_BAD_PATHNAME;
  QString s = subKey;
  if (s.endsWith(QLatin1Char('\\'))) s.chop(1);
  if (s.isEmpty()) return ERROR_SUCCESS;
  *names = s.split(QLatin1Char('\\'));
  for (const QString& n : *names) {
    if (n.isEmpty()) return ERROR_BAD_PATHNAME;
    if (n.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
  }
  return ERROR_SUCCESS;
}

QString joinPath(const QString& base, const QStringList& names) {
  if (names.isEmpty()) return base;
  const QString tail = Hive::fold(names);
  return base.isEmpty() ? tail : base + QLatin1Char('\\') + tail;
}

// The names of the base path followed by the new ones, as create needs them.
QStringList namesAlong(Hive* hive, const QString& basePath, const QStringList& names) {
  QStringList all;
  if (!basePath.isEmpty()) {
    // The base key exists; its folded names are enough for the lookups along the way, and
    // create only inserts the components that are missing, which are all in `names`.
    all = basePath.split(QLatin1Char('\\'));
  }
  (void)hive;
  all += names;
  return all;
}

long answerData(const StoredValue& v, uint32_t* type, uint8_t* data, uint32_t* size) {
  const auto needed = static_cast<uint32_t>(v.data.size());
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = v.type;
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (needed) std::memcpy(data, v.data.constData(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

// Splitting and folding a path costs as much as a lookup: the programs use a handful of paths over
// and over, so keep what each came to.
struct ParsedPath {
  long rc = ERROR_SUCCESS;
  QStringList names;
  QString folded;
};

const ParsedPath& parsed(const QString& basePath, const QString& subKey) {
  static QHash<QString, ParsedPath> cache;
  const QString cacheKey = basePath + QChar(1) + subKey;
  auto it = cache.constFind(cacheKey);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 4096) cache.clear();
  ParsedPath p;
  p.rc = parsePath(subKey, &p.names);
  if (p.rc == ERROR_SUCCESS) p.folded = joinPath(basePath, p.names);
  return *cache.insert(cacheKey, std::move(p));
}

long openOrCreate(HKEY key, const QString& subKey, HKEY* result, uint32_t* disposition, bool create) {
  if (!result) return ERROR_INVALID_PARAMETER;
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* base = s.resolve(key);
  if (!base) return s.rootStatus(key);
  // The path is looked up by name: a deleted base key must not lead to one made after it.
  if (long rc = base->hive->alive(base->id)) return rc;
  const ParsedPath& p = parsed(base->path, subKey);
  if (p.rc != ERROR_SUCCESS) return p.rc;
  const QStringList& names = p.names;
  const QString& path = p.folded;
  KeyId id = 0;
  bool created = false;
  if (create) {
    if (long rc = base->hive->create(path, namesAlong(base->hive, base->path, names), &id, &created)) return rc;
  } else {
    auto found = base->hive->find(path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    id = *found;
  }
  *result = s.add(OpenKey{base->hive, id, path});
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

}  // namespace

long RegOpenKeyEx(HKEY key, const QString& subKey, uint32_t, uint32_t, HKEY* result) {
  return openOrCreate(key, subKey, result, nullptr, false);
}

long RegCreateKeyEx(HKEY key, const QString& subKey, uint32_t, HKEY* result, uint32_t* disposition) {
  return openOrCreate(key, subKey, result, disposition, true);
}

long RegQueryValueEx(HKEY key, const QString& valueName, uint32_t* type, uint8_t* data, uint32_t* size) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* k = s.resolve(key);
  if (!k) return s.rootStatus(key);
  if (valueName.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  // Always what is stored now: another handle or process may have written since a size query.
  StoredValue v;
  if (long rc = k->hive->query(k->id, valueName, &v)) return rc;
  return answerData(v, type, data, size);
}

long RegSetValueEx(HKEY key, const QString& valueName, uint32_t type, const uint8_t* data, uint32_t size) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* k = s.resolve(key);
  if (!k) return s.rootStatus(key);
  if (valueName.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  if (!data && size) return ERROR_INVALID_PARAMETER;
  return k->hive->set(k->id, valueName, type,
                      size ? QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)) : QByteArray());
}

namespace {
long deleteKey(HKEY key, const QString& subKey, bool tree) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* base = s.resolve(key);
  if (!base) return s.rootStatus(key);
  if (long rc = base->hive->alive(base->id)) return rc;
  QStringList names;
  if (long rc = parsePath(subKey, &names)) return rc;
  // A predefined root is never deleted nor emptied in one call.
  if (names.isEmpty() && key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS) return ERROR_ACCESS_DENIED;
  auto found = base->hive->find(joinPath(base->path, names));
  if (!found) return ERROR_FILE_NOT_FOUND;
  using Removal = Hive::Removal;
  // The tree below a handle with no sub-path is emptied; the key itself stays.
  const Removal how = !tree ? Removal::Key : names.isEmpty() ? Removal::Contents : Removal::Tree;
  return base->hive->removeKey(*found, how);
}
}  // namespace

long RegDeleteKey(HKEY key, const QString& subKey) { return deleteKey(key, subKey, false); }
long RegDeleteTree(HKEY key, const QString& subKey) { return deleteKey(key, subKey, true); }

long RegDeleteValue(HKEY key, const QString& valueName) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* k = s.resolve(key);
  if (!k) return s.rootStatus(key);
  return k->hive->removeValue(k->id, valueName);
}

long RegEnumValue(HKEY key, uint32_t index, QString* name, uint32_t* nameLength, uint32_t* type, uint8_t* data,
                  uint32_t* size) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* k = s.resolve(key);
  if (!k) return s.rootStatus(key);
  if (!name || !nameLength) return ERROR_INVALID_PARAMETER;
  StoredValue v;
  if (long rc = k->hive->value(k->id, index, &v)) return rc;
  const auto length = static_cast<uint32_t>(v.name.size());
  if (length >= *nameLength) return ERROR_MORE_DATA;
  *name = v.name;
  *nameLength = length;
  return answerData(v, type, data, size);
}

long RegEnumKey(HKEY key, uint32_t index, QString* name, uint32_t nameLength) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* k = s.resolve(key);
  if (!k) return s.rootStatus(key);
  if (!name) return ERROR_INVALID_PARAMETER;
  QString found;
  if (long rc = k->hive->subKey(k->id, index, &found)) return rc;
  if (static_cast<uint32_t>(found.size()) >= nameLength) return ERROR_MORE_DATA;
  *name = found;
  return ERROR_SUCCESS;
}

long RegQueryInfoKey(HKEY key, uint32_t* subKeys, uint32_t* maxSubKeyLength, uint32_t* values,
                     uint32_t* maxValueNameLength, uint32_t* maxValueLength) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  OpenKey* k = s.resolve(key);
  if (!k) return s.rootStatus(key);
  detail::KeyInfo info;
  if (long rc = k->hive->info(k->id, &info)) return rc;
  if (subKeys) *subKeys = info.subKeys;
  if (maxSubKeyLength) *maxSubKeyLength = info.maxSubKeyLength;
  if (values) *values = info.values;
  if (maxValueNameLength) *maxValueNameLength = info.maxValueNameLength;
  if (maxValueLength) *maxValueLength = info.maxValueLength;
  return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
  if (key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS) return ERROR_SUCCESS;
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

void closeHives() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.closeAll();
}

QString readString(HKEY root, const QString& subKey, const QString& valueName, const QString& fallback) {
  HKEY key = 0;
  if (RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return fallback;
  uint32_t type = 0, size = 0;
  QString result = fallback;
  if (RegQueryValueEx(key, valueName, &type, nullptr, &size) == ERROR_SUCCESS) {
    QByteArray data(static_cast<qsizetype>(size), '\0');
    if (RegQueryValueEx(key, valueName, &type, reinterpret_cast<uint8_t*>(data.data()), &size) == ERROR_SUCCESS) {
      if (data.endsWith('\0')) data.chop(1);
      result = QString::fromUtf8(data);
    }
  }
  RegCloseKey(key);
  return result;
}

long writeString(HKEY root, const QString& subKey, const QString& valueName, const QString& text, uint32_t type) {
  HKEY key = 0;
  if (long rc = RegCreateKeyEx(root, subKey, KEY_ALL_ACCESS, &key, nullptr)) return rc;
  QByteArray data = text.toUtf8();
  data.append('\0');
  const long rc = RegSetValueEx(key, valueName, type, reinterpret_cast<const uint8_t*>(data.constData()),
                                static_cast<uint32_t>(data.size()));
  RegCloseKey(key);
  return rc;
}

}  // namespace winreg
