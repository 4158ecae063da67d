/*
 * Reads, writes and deletes the one registry value or key named by ClassKey, SectionKey and
 * ValueKey, through the winreg calls. Each method opens or creates the key afresh, and KeyGuard
 * closes it when the method returns or throws, so nothing stays open between calls. In Value, a
 * failing registry call gives Default rather than an error. SetValue, CreateKey, DeleteKey and
 * DeleteValue raise com::Error with kErrRegistry through fail, and their texts name the root as a
 * signed number.
 */
#include "programs/shelvright/cRegistry.h"

#include <QtEndian>

#include "platform/com/Error.h"

namespace shelvright {

using namespace winreg;

namespace {

const QString kSource = QStringLiteral("Shelvright.cRegistry");

// Closes a key however the call returns.
struct KeyGuard {
  // Zero means nothing was opened, and the destructor then closes nothing.
  HKEY key = 0;
  ~KeyGuard() {
    if (key) RegCloseKey(key);
  }
};

}  // namespace

void cRegistry::fail(const QString& description) const { throw com::Error(kErrRegistry, kSource, description); }

// Reinterpreted as signed 32 bits, so a root with its high bit set prints as a negative number.
QString cRegistry::rootNumber() const { return QString::number(static_cast<int32_t>(static_cast<uint32_t>(ClassKey))); }

com::Variant cRegistry::Value() const {
  KeyGuard k;
  if (RegOpenKeyEx(ClassKey, SectionKey, 0, KEY_QUERY_VALUE, &k.key) != ERROR_SUCCESS) return Default;
  uint32_t type = 0;
  uint32_t size = 0;
  // With no buffer, this first query only fills in the type and the size needed.
  if (RegQueryValueEx(k.key, ValueKey, &type, nullptr, &size) != ERROR_SUCCESS) return Default;
  QByteArray data(static_cast<qsizetype>(size), '\0');
  // A size of zero skips the second read and leaves the data empty.
  if (size > 0 &&
      RegQueryValueEx(k.key, ValueKey, &type, reinterpret_cast<uint8_t*>(data.data()), &size) != ERROR_SUCCESS)
    return Default;  // changed by another program between the two reads
  // The second read may report fewer bytes than the first; the buffer is cut to that count.
  data.truncate(static_cast<qsizetype>(size));
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
      // The last byte is dropped as the terminator and the rest is read as UTF-8. For example, the
      // bytes "ab\0" with size 3 give "ab". For REG_MULTI_SZ, only the final byte goes and the
      // inner separators stay in the text.
      QString text = QString::fromUtf8(data.constData(), data.isEmpty() ? 0 : data.size() - 1);
      if (type == REG_EXPAND_SZ) text = ExpandEnvironmentStrings(text);
      return text;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      // Takes the first four bytes, pads a shorter value with zeros, and reads it little-endian;
      // the big-endian type is then byte-swapped. For example, bytes 01 00 00 00 give 1 as
      // REG_DWORD and 16777216 as REG_DWORD_BIG_ENDIAN.
      QByteArray four = data.left(4);
      four.append(QByteArray(4 - four.size(), '\0'));
      const auto raw = qFromLittleEndian<uint32_t>(four.constData());
      return static_cast<int32_t>(type == REG_DWORD ? raw : qbswap(raw));
    }
    default:
      return data;
  }
}

void cRegistry::SetValue(const com::Variant& value) const {
  // This text is only for the failure message; a value that cannot become text leaves it empty.
  QString text;
  try {
    text = value.toString();
  } catch (const com::Error&) {
  }
  const QString failed = QStringLiteral("Failed to set registry value Key: '%1',Section: '%2',Key: '%3' to value: '%4'")
                             .arg(rootNumber(), SectionKey, ValueKey, text);
  KeyGuard k;
  if (RegCreateKeyEx(ClassKey, SectionKey, KEY_ALL_ACCESS, &k.key, nullptr) != ERROR_SUCCESS) fail(failed);
  // rc starts as an error, so a ValueType with no case below raises, even though the key has
  // already been created.
  long rc = ERROR_INVALID_PARAMETER;
  switch (ValueType) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      QByteArray bytes = value.toString().toUtf8();
      // The terminator is written and counted in the size, matching the byte that Value drops.
      bytes.append('\0');
      rc = RegSetValueEx(k.key, ValueKey, ValueType, reinterpret_cast<const uint8_t*>(bytes.constData()),
                         static_cast<uint32_t>(bytes.size()));
      break;
    }
    case REG_DWORD: {
      uint8_t bytes[4];
      // toLong is cut to 32 bits and written little-endian.
      qToLittleEndian<uint32_t>(static_cast<uint32_t>(value.toLong()), bytes);
      rc = RegSetValueEx(k.key, ValueKey, REG_DWORD, bytes, 4);
      break;
    }
    case REG_BINARY: {
      // A byte array is written as it is; any other value is written as the UTF-8 of its text.
      const QByteArray bytes = value.type() == com::Variant::Type::ByteArray ? value.bytes() : value.toString().toUtf8();
      rc = RegSetValueEx(k.key, ValueKey, REG_BINARY, reinterpret_cast<const uint8_t*>(bytes.constData()),
                         static_cast<uint32_t>(bytes.size()));
      break;
    }
    default:
      break;  // a type this class does not write
  }
  if (rc != ERROR_SUCCESS) fail(failed);
}

bool cRegistry::KeyExists() const {
  KeyGuard k;
  return RegOpenKeyEx(ClassKey, SectionKey, 0, KEY_QUERY_VALUE, &k.key) == ERROR_SUCCESS;
}

void cRegistry::CreateKey() const {
  KeyGuard k;
  if (RegCreateKeyEx(ClassKey, SectionKey, KEY_ALL_ACCESS, &k.key, nullptr) != ERROR_SUCCESS)
    fail(QStringLiteral("Failed to create registry Key: '") + SectionKey);
}

void cRegistry::DeleteKey() const {
  if (RegDeleteKey(ClassKey, SectionKey) != ERROR_SUCCESS)
    fail(QStringLiteral("Failed to delete registry Key: '%1',Section: '%2").arg(rootNumber(), SectionKey));
}

void cRegistry::DeleteValue() const {
  KeyGuard k;
  // If the key cannot be opened, RegDeleteValue is not called; either failure raises the same
  // text.
  if (RegOpenKeyEx(ClassKey, SectionKey, 0, KEY_SET_VALUE, &k.key) != ERROR_SUCCESS ||
      RegDeleteValue(k.key, ValueKey) != ERROR_SUCCESS)
    fail(QStringLiteral("Failed to delete registry Key: '%1',Section: '%2',Key: '%3")
             .arg(rootNumber(), SectionKey, ValueKey));
}

}  // namespace shelvright
