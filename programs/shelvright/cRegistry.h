#pragma once
// The program's own registry cursor: root, key path, value name and type, with the value they name
// read and written through Value, and the key created or deleted. No events, no persisted
// properties: Shelvright keeps its settings with it instead of placing the registry control.
#include <QString>

#include "platform/com/Variant.h"
#include "platform/registry/Registry.h"

namespace shelvright {

class cRegistry {
 public:
  // Error number of every failure this class raises.
  static constexpr int32_t kErrRegistry = 26001;

  winreg::HKEY ClassKey = winreg::HKEY_LOCAL_MACHINE;
  QString SectionKey;
  QString ValueKey;
  uint32_t ValueType = winreg::REG_SZ;
  com::Variant Default;  // what Value reads when the value is missing or unreadable

  // Text types as text (an expandable one expanded), DWORDs as Long, anything else as bytes.
  com::Variant Value() const;
  // Writes `value` as ValueType under the key, creating the key; raises 26001 when it cannot.
  void SetValue(const com::Variant& value) const;

  bool KeyExists() const;
  void CreateKey() const;
  // A key with sub-keys is not deleted (as on NT): raises 26001.
  void DeleteKey() const;
  // Raises 26001 when the value or its key is missing.
  void DeleteValue() const;

 private:
  [[noreturn]] void fail(const QString& description) const;
  QString rootNumber() const;
};

}  // namespace shelvright
