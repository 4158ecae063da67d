#pragma once
// The registry: keys and values in three hives kept as SQLite files under the root folder.
// Calls answer with the Windows result codes so callers can follow their algorithms step by step.
//
// Keys and value names compare without case and keep the case they were created with. Key paths
// use '\'. Text values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are stored as UTF-8 bytes with their
// terminating zero, exactly as the caller passed them. Every write is one transaction and is visible
// to other processes at their next read.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace winreg {

using HKEY = uintptr_t;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

enum : long {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_OUTOFMEMORY = 14,
  ERROR_WRITE_FAULT = 29,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_BAD_PATHNAME = 161,
  ERROR_MORE_DATA = 234,
  ERROR_NO_MORE_ITEMS = 259,
  ERROR_REGISTRY_CORRUPT = 1015,
  ERROR_REGISTRY_IO_FAILED = 1016,
  ERROR_KEY_DELETED = 1018,
};

enum : uint32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_DWORD_BIG_ENDIAN = 5,
  REG_LINK = 6,
  REG_MULTI_SZ = 7,
  REG_RESOURCE_LIST = 8,
  REG_FULL_RESOURCE_DESCRIPTOR = 9,
  REG_RESOURCE_REQUIREMENTS_LIST = 10,
};

enum : uint32_t {
  KEY_QUERY_VALUE = 0x0001,
  KEY_SET_VALUE = 0x0002,
  KEY_CREATE_SUB_KEY = 0x0004,
  KEY_ENUMERATE_SUB_KEYS = 0x0008,
  KEY_ALL_ACCESS = 0xF003F,
};

enum : uint32_t { REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2 };

constexpr int kMaxKeyNameLength = 255;      // one path component
constexpr int kMaxValueNameLength = 16383;

// A handle whose key has been deleted answers ERROR_KEY_DELETED to every call but RegCloseKey.
// A hive whose file or folder cannot be written is read as it stands; writes to it answer
// ERROR_ACCESS_DENIED.
//
// Opens an existing key. `result` is written only on success; a missing key is not created.
long RegOpenKeyEx(HKEY key, const QString& subKey, uint32_t options, uint32_t access, HKEY* result);
// Opens or creates a key and its missing parents; `disposition` (may be null) tells which.
long RegCreateKeyEx(HKEY key, const QString& subKey, uint32_t access, HKEY* result, uint32_t* disposition);
// Reads a value. With `data` null, or `*size` too small, answers the size needed in `*size`
// (ERROR_MORE_DATA when data was given but too small; ERROR_SUCCESS when data was null).
// `type` and `size` may be null. Out-parameters are left alone when the value is missing.
long RegQueryValueEx(HKEY key, const QString& valueName, uint32_t* type, uint8_t* data, uint32_t* size);
long RegSetValueEx(HKEY key, const QString& valueName, uint32_t type, const uint8_t* data, uint32_t size);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED when it has some).
long RegDeleteKey(HKEY key, const QString& subKey);
// Deletes a key with everything below it. With an empty `subKey` the key of the handle is emptied of
// its values and sub-keys and stays.
long RegDeleteTree(HKEY key, const QString& subKey);
long RegDeleteValue(HKEY key, const QString& valueName);
// Value `index` of the key in a stable order. `nameLength` holds the room in characters (including a
// terminator) and receives the name's length; ERROR_MORE_DATA when the name does not fit.
long RegEnumValue(HKEY key, uint32_t index, QString* name, uint32_t* nameLength, uint32_t* type,
                  uint8_t* data, uint32_t* size);
// Sub-key `index` of the key; `nameLength` as for RegEnumValue.
long RegEnumKey(HKEY key, uint32_t index, QString* name, uint32_t nameLength);
// Counts and the longest sub-key name, value name (in characters) and value data (in bytes).
long RegQueryInfoKey(HKEY key, uint32_t* subKeys, uint32_t* maxSubKeyLength, uint32_t* values,
                     uint32_t* maxValueNameLength, uint32_t* maxValueLength);
long RegCloseKey(HKEY key);

// %NAME% replaced by the environment variable NAME; unknown names are left as they stand.
QString ExpandEnvironmentStrings(const QString& text);

// Text for a result code, for messages ("The system cannot find the file specified.").
QString resultText(long code);

// Convenience for the suite's tools: a text value as stored (terminator dropped), or `fallback`.
QString readString(HKEY root, const QString& subKey, const QString& valueName, const QString& fallback = {});
long writeString(HKEY root, const QString& subKey, const QString& valueName, const QString& text,
                 uint32_t type = REG_SZ);

// Closes every hive connection of this process (the next call opens them anew, under the root
// folder as it is then). Open key handles become invalid.
void closeHives();

}  // namespace winreg
