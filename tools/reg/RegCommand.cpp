/*
 * Implements a small reg-style command over the winreg registry layer. run() splits the key into a
 * root and a subkey path, parses the options after it, and dispatches to query, add or remove,
 * each of which opens the key, works on it and closes it before returning. Values are turned from
 * text into stored bytes by encode() and back into text by show(), with type names mapped through
 * one table. Every outcome is a Result holding an exit code plus standard output and error text:
 * exit 2 marks bad usage, key names or options, and exit 1 a failed operation.
 */
#include "tools/reg/RegCommand.h"

#include <QtEndian>

#include "platform/registry/Registry.h"

namespace regtool {
namespace {

using namespace winreg;

// A root accepted under either its short or its long name.
struct Root {
  const char* shortName;
  const char* longName;
  HKEY key;
};
constexpr Root kRoots[] = {
    {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKU", "HKEY_USERS", HKEY_USERS},
};

struct TypeName {
  const char* name;
  uint32_t type;
};
// Used in both directions: by typeName() for display, and by add() to map a /t name to its number.
constexpr TypeName kTypes[] = {
    {"REG_SZ", REG_SZ},         {"REG_EXPAND_SZ", REG_EXPAND_SZ}, {"REG_MULTI_SZ", REG_MULTI_SZ},
    {"REG_DWORD", REG_DWORD},   {"REG_BINARY", REG_BINARY},       {"REG_NONE", REG_NONE},
    {"REG_DWORD_BIG_ENDIAN", REG_DWORD_BIG_ENDIAN},
};

QString typeName(uint32_t type) {
  for (const auto& t : kTypes)
    if (t.type == type) return QString::fromLatin1(t.name);
  // A type outside the table is shown by its number in hex; for example, type 11 gives "REG_0xb".
  return QStringLiteral("REG_0x%1").arg(type, 0, 16);
}

bool splitKey(const QString& text, const Root** root, QString* path) {
  // Only the first backslash splits, so "HKCU\Software\T" gives head "HKCU" and path "Software\T".
  // With no backslash the path is empty and the root itself is addressed.
  const qsizetype slash = text.indexOf(QLatin1Char('\\'));
  const QString head = slash < 0 ? text : text.left(slash);
  *path = slash < 0 ? QString() : text.mid(slash + 1);
  for (const Root& r : kRoots) {
    if (head.compare(QLatin1String(r.shortName), Qt::CaseInsensitive) == 0 ||
        head.compare(QLatin1String(r.longName), Qt::CaseInsensitive) == 0) {
      *root = &r;
      return true;
    }
  }
  return false;
}

QString show(uint32_t type, const QByteArray& data) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      QByteArray text = data;
      // Only one trailing NUL is dropped from a string value.
      if (text.endsWith('\0')) text.chop(1);
      return QString::fromUtf8(text);
    }
    case REG_MULTI_SZ: {
      QByteArray text = data;
      while (text.endsWith('\0')) text.chop(1);
      return QString::fromUtf8(text).replace(QChar(0), QStringLiteral("\\0"));
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
      // Only exactly four bytes are read as a number; any other size falls through to the hex
      // dump.
      if (data.size() == 4) {
        // The bytes are always read little-endian and the big-endian type is swapped afterwards.
        // For example, the bytes 00 00 00 10 read as 0x10000000, swap to 0x10 and show unpadded as
        // "0x10".
        uint32_t v = qFromLittleEndian<uint32_t>(data.constData());
        if (type == REG_DWORD_BIG_ENDIAN) v = qbswap(v);
        return QStringLiteral("0x%1").arg(v, 0, 16);
      }
      [[fallthrough]];
    default:
      // Upper-case hex with no separators; for example, the bytes 01 ff give "01FF".
      return QString::fromLatin1(data.toHex().toUpper());
  }
}

// Leaves standard output empty and prefixes the error text with "ERROR: ". The exit code is 1
// unless a caller passes 2 for usage errors.
Result fail(const QString& message, int code = 1) { return {code, {}, QStringLiteral("ERROR: ") + message + '\n'}; }

// Options after the key: /v NAME, /ve, /va, /t TYPE, /d DATA, /f.
struct Options {
  bool hasName = false;
  QString name;
  bool all = false;
  QString type = QStringLiteral("REG_SZ");
  bool hasData = false;
  QString data;
  bool force = false;
};

// Option names match in any case while their values are kept as typed. A later /v, /ve, /t or /d
// overwrites an earlier one, so "/v A /ve" ends with the unnamed value.
bool parseOptions(const QStringList& args, Options* o, QString* error) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString a = args[i].toLower();
    // Takes the following argument as the value and advances i past it, so the value is never
    // parsed as an option. It fails when the option is the last argument.
    auto next = [&](QString* out) {
      if (i + 1 >= args.size()) {
        *error = QStringLiteral("Invalid syntax: %1 needs a value.").arg(args[i]);
        return false;
      }
      *out = args[++i];
      return true;
    };
    if (a == QLatin1String("/v")) {
      o->hasName = true;
      if (!next(&o->name)) return false;
    } else if (a == QLatin1String("/ve")) {
      // /ve addresses the unnamed default value: hasName is set with an empty name, which query
      // shows as "(Default)".
      o->hasName = true;
      o->name.clear();
    } else if (a == QLatin1String("/va")) {
      o->all = true;
    } else if (a == QLatin1String("/t")) {
      if (!next(&o->type)) return false;
    } else if (a == QLatin1String("/d")) {
      o->hasData = true;
      if (!next(&o->data)) return false;
    } else if (a == QLatin1String("/f")) {
      o->force = true;
    } else {
      *error = QStringLiteral("Invalid syntax: unknown option %1.").arg(args[i]);
      return false;
    }
  }
  return true;
}

QByteArray encode(uint32_t type, const QString& data, bool* ok) {
  *ok = true;
  switch (type) {
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      // A "0x" prefix means hex, anything else decimal, and toUInt clears ok on bad text such as
      // "ten". "0x10" gives 16, stored as 10 00 00 00. For the big-endian type the swap comes
      // first, so the stored bytes are 00 00 00 10.
      const uint32_t v = data.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? data.mid(2).toUInt(ok, 16)
                                                                                   : data.toUInt(ok, 10);
      QByteArray out(4, '\0');
      qToLittleEndian<uint32_t>(type == REG_DWORD_BIG_ENDIAN ? qbswap(v) : v, out.data());
      return out;
    }
    case REG_BINARY: {
      const QByteArray bytes = QByteArray::fromHex(data.toLatin1());
      *ok = bytes.toHex().compare(data.toLatin1().toLower(), Qt::CaseInsensitive) == 0;
      return bytes;
    }
    case REG_MULTI_SZ: {
      // Each two-character \0 becomes a NUL separator and two NULs end the list. For example,
      // "a\0b" is stored as a NUL b NUL NUL.
      QByteArray out = data.toUtf8().replace("\\0", QByteArray(1, '\0'));
      out.append('\0').append('\0');
      return out;
    }
    default: {
      // REG_SZ, REG_EXPAND_SZ and REG_NONE are all stored as UTF-8 with one terminating NUL.
      // Without /d the data is empty, so a lone NUL is stored.
      QByteArray out = data.toUtf8();
      out.append('\0');
      return out;
    }
  }
}

Result query(const Root& root, const QString& path, const Options& o) {
  HKEY key = 0;
  // A missing key is reported with the same text as a missing value.
  if (RegOpenKeyEx(root.key, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return fail(QStringLiteral("The system was unable to find the specified registry key or value."));
  Result r;
  // For example, the title is "HKEY_CURRENT_USER\Software\T", or the long root name alone when the
  // path is empty.
  const QString title = QString::fromLatin1(root.longName) + (path.isEmpty() ? QString() : QLatin1Char('\\') + path);
  r.out = title + '\n';
  auto line = [](const QString& name, uint32_t type, const QByteArray& data) {
    // Each line is indented four spaces and its fields are separated by four spaces, which is the
    // format the tests match against.
    return QStringLiteral("    %1    %2    %3\n").arg(name.isEmpty() ? QStringLiteral("(Default)") : name, typeName(type), show(type, data));
  };
  if (o.hasName) {
    uint32_t type = 0, size = 0;
    // The first call passes no buffer and only learns the type and size; the second call fills a
    // buffer of that size.
    if (RegQueryValueEx(key, o.name, &type, nullptr, &size) != ERROR_SUCCESS) {
      RegCloseKey(key);
      return fail(QStringLiteral("The system was unable to find the specified registry key or value."));
    }
    QByteArray data(static_cast<qsizetype>(size), '\0');
    RegQueryValueEx(key, o.name, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
    r.out += line(o.name, type, data);
  } else {
    // Values are enumerated by index until any call other than success ends the loop.
    for (uint32_t i = 0;; ++i) {
      QString name;
      uint32_t length = kMaxValueNameLength + 1, type = 0, size = 0;
      if (RegEnumValue(key, i, &name, &length, &type, nullptr, &size) != ERROR_SUCCESS) break;
      QByteArray data(static_cast<qsizetype>(size), '\0');
      // The length is an in-out value, so it is set again before the second call.
      length = kMaxValueNameLength + 1;
      RegEnumValue(key, i, &name, &length, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
      r.out += line(name, type, data);
    }
    // Subkeys follow the values, each as a full path on its own line. The first one comes after a
    // blank line because the value lines already end in a newline.
    for (uint32_t i = 0;; ++i) {
      QString name;
      if (RegEnumKey(key, i, &name, kMaxKeyNameLength + 1) != ERROR_SUCCESS) break;
      r.out += '\n' + title + '\\' + name;
    }
    // A final subkey leaves the output without a newline at its end, so one is added.
    if (r.out.endsWith(QLatin1Char('\n')) == false) r.out += '\n';
  }
  RegCloseKey(key);
  return r;
}

Result add(const Root& root, const QString& path, const Options& o) {
  uint32_t type = 0;
  bool known = false;
  // The loop does not stop at a match, but the table names are distinct, so at most one matches.
  // Without /t the type is REG_SZ.
  for (const auto& t : kTypes) {
    if (o.type.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
      type = t.type;
      known = true;
    }
  }
  if (!known) return fail(QStringLiteral("Invalid type %1.").arg(o.type));
  HKEY key = 0;
  // A non-zero result is the error code. The key is created if it is missing, so add without /v
  // only makes the key.
  if (long rc = RegCreateKeyEx(root.key, path, KEY_ALL_ACCESS, &key, nullptr))
    return fail(resultText(rc));
  long rc = ERROR_SUCCESS;
  if (o.hasName) {
    bool ok = true;
    // An absent /d leaves the data empty, which fails encoding for REG_DWORD (empty text is no
    // number) but is accepted for REG_SZ.
    const QByteArray data = encode(type, o.data, &ok);
    if (!ok) {
      RegCloseKey(key);
      return fail(QStringLiteral("Invalid data \"%1\" for %2.").arg(o.data, typeName(type)));
    }
    rc = RegSetValueEx(key, o.name, type, reinterpret_cast<const uint8_t*>(data.constData()), static_cast<uint32_t>(data.size()));
  }
  // Closed on every path once the key has been opened.
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return fail(resultText(rc));
  return {0, QStringLiteral("The operation completed successfully.\n"), {}};
}

Result remove(const Root& root, const QString& path, const Options& o) {
  long rc = ERROR_SUCCESS;
  // Value deletes work inside the opened key; without /v, /ve or /va the whole key and everything
  // below it is deleted.
  if (o.hasName || o.all) {
    HKEY key = 0;
    rc = RegOpenKeyEx(root.key, path, 0, KEY_ALL_ACCESS, &key);
    if (rc == ERROR_SUCCESS) {
      if (o.all) {
        QString name;
        for (;;) {
          uint32_t length = kMaxValueNameLength + 1;
          // Always asks for index 0 because each delete shifts the remaining values down. The loop
          // ends when none are left or a delete fails, and only the name is fetched.
          if (RegEnumValue(key, 0, &name, &length, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
          if ((rc = RegDeleteValue(key, name)) != ERROR_SUCCESS) break;
        }
      } else {
        rc = RegDeleteValue(key, o.name);
      }
      RegCloseKey(key);
    }
  } else {
    // An empty path would address the root itself.
    if (path.isEmpty()) return fail(QStringLiteral("A root key cannot be deleted."));
    rc = RegDeleteTree(root.key, path);
  }
  if (rc == ERROR_FILE_NOT_FOUND)
    return fail(QStringLiteral("The system was unable to find the specified registry key or value."));
  if (rc != ERROR_SUCCESS) return fail(resultText(rc));
  return {0, QStringLiteral("The operation completed successfully.\n"), {}};
}

}  // namespace

Result run(const QStringList& args) {
  const QString usage = QStringLiteral(
      "usage: reg query KEY [/v NAME | /ve]\n"
      "       reg add KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]\n"
      "       reg delete KEY [/v NAME | /ve | /va] [/f]\n"
      "KEY begins with HKLM, HKCU, HKCR or HKU.\n");
  // Fewer than a verb and a key prints the usage to standard error with exit 2.
  if (args.size() < 2) return {2, {}, usage};
  const QString verb = args[0].toLower();
  const Root* root = nullptr;
  QString path;
  // The key is checked before the verb, so "bogus HKLM" reaches the usage text only because HKLM
  // is a valid key.
  if (!splitKey(args[1], &root, &path)) return fail(QStringLiteral("Invalid key name %1.").arg(args[1]), 2);
  Options o;
  QString error;
  if (!parseOptions(args.mid(2), &o, &error)) return fail(error, 2);
  if (verb == QLatin1String("query")) return query(*root, path, o);
  if (verb == QLatin1String("add")) return add(*root, path, o);
  if (verb == QLatin1String("delete")) return remove(*root, path, o);
  return {2, {}, usage};
}

}  // namespace regtool
