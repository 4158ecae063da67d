/*
 * Holds the contract a caller needs to reach the registry control by late binding: the ProgID and
 * library file name, the root and value-type enumerations, the Status codes, the member ids and
 * the error numbers. RegClient keeps only a reference to a com::Dispatch, so that object must
 * outlive it. It turns five members into typed calls that pass their arguments by position under
 * each member's id. The control's member table reads the same positions with the same fallbacks,
 * so any change to argument order must be made in both places.
 */
#pragma once
// The contract of the registry control (keybarn3.ocx, ProgID "Reg_Edit.Reg"): member ids, argument
// order, enumerations and the Status event. Included by the control and by every caller.
#include "platform/com/Dispatch.h"

namespace reg {

inline const QString kProgId = QStringLiteral("Reg_Edit.Reg");
inline const QString kLibraryFile = QStringLiteral("keybarn3.ocx");

// The roots have the high bit set, so they read back negative as int32_t: HKEY_CURRENT_USER is
// 0x80000001, which is -2147483647, the number the error descriptions print.
enum ERegistryClassConstants : int32_t {
  HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u),
  HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u),
  HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u),
  HKEY_USERS = static_cast<int32_t>(0x80000003u),
};

enum ERegistryValueTypes : int32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  // Shares the value 4 with REG_DWORD, so a switch over these constants can name only one of the
  // two.
  REG_DWORD_LITTLE_ENDIAN = 4,
  REG_DWORD_BIG_ENDIAN = 5,
  REG_LINK = 6,
  REG_MULTI_SZ = 7,
  REG_RESOURCE_LIST = 8,
  REG_FULL_RESOURCE_DESCRIPTOR = 9,
  REG_RESOURCE_REQUIREMENTS_LIST = 10,
};

// Values are implicit and counted from 0 in declaration order (Val_Retrieved is 0, Val_Added 1).
// Status handlers receive these numbers, so inserting or reordering a name renumbers every later
// one.
enum StatConstant : int32_t {
  Val_Retrieved, Val_Added, Val_Deleted, Key_Created, Key_Deleted, Key_Opened, Key_Closed, Key_Read,
  EXEAssoc_Added, EXEAddAssoc_Added, Key_Enumerated, Val_Enumerated, Err_ValNotExist, Err_ValAdd,
  Err_ValEdit, Err_ValDelete, Err_KeyCreate, Err_KeyDel, Err_KeyOpening, Err_KeyCloseing, Err_ProBadType,
  Err_ProInvalidData, Err_EXEAssoc_Add, Err_EXEAddAssoc_Add, Err_KeyEnum, Err_ValEnum, Err_GenInfoNotSet,
};

enum AppDataType : int32_t { EXE_path = 0, EXE_name = 1, EXE_path_name = 2 };

// The member table and compiled callers both use these numbers, so changing one breaks any caller
// built against the old value.
enum DispIds : com::DispId {
  kDefault = 0x68030000,
  kValueKey = 0x68030001,
  kSectionKey = 0x68030002,
  kClassKey = 0x68030003,
  kValueType = 0x68030004,
  kValue = 0x68030005,
  kKeyExists = 0x68030006,
  kCreateKey = 0x60030007,
  kDeleteKey = 0x60030008,
  kDeleteValue = 0x60030009,
  kEnumerateValues = 0x6003000A,
  kEnumerateSections = 0x6003000B,
  kCreateEXEAssociation = 0x6003000D,
  kCreateAdditionalEXEAssociations = 0x6003000E,
  kGetValue = 0x6003000F,
  kSaveValue = 0x60030010,
  kDelValue = 0x60030011,
  kSaveAppData = 0x60030018,
  kGetAppData = 0x6003001F,
};

enum EventIds : com::DispId { kStatusEvent = 1 };

// Error numbers the control raises.
constexpr int32_t kErrRegistry = 26001;
constexpr int32_t kErrWriteFailed = static_cast<int32_t>(0x800469A9u);
constexpr int32_t kErrEnumerate = static_cast<int32_t>(0x800469AAu);
constexpr int32_t kErrAssocParams = static_cast<int32_t>(0x800469ACu);
constexpr int32_t kErrAssocNoClass = static_cast<int32_t>(0x800469ADu);
constexpr int32_t kErrShortcut = 2;

// Typed calls for programs: each passes its arguments by position under the member's id.
class RegClient {
 public:
  explicit RegClient(com::Dispatch& reg) : reg_(reg) {}

  // Always sends all three arguments, so an omitted fallback arrives as 0 and an omitted section
  // as empty text, the same fallbacks the member table applies.
  com::Variant GetValue(const QString& valKey, const com::Variant& fallback = 0, const QString& secKey2 = {}) {
    return reg_.call(kGetValue, {valKey, fallback, secKey2});
  }
  bool SaveValue(const QString& valKey, const com::Variant& value, const QString& secKey2 = {}) {
    return reg_.call(kSaveValue, {valKey, value, secKey2}).toBool();
  }
  void DelValue(const QString& valKey, const QString& secKey2 = {}) { reg_.call(kDelValue, {valKey, secKey2}); }
  bool SaveAppData(const QString& appName, const QString& exeName, const QString& exePath, bool saveCurUsr = true,
                   bool saveLocMac = false) {
    return reg_.call(kSaveAppData, {appName, exeName, exePath, saveCurUsr, saveLocMac}).toBool();
  }
  QString GetAppData(const QString& appName, AppDataType what = EXE_path,
                     ERegistryClassConstants regClass = HKEY_LOCAL_MACHINE) {
    // The enumerations are cast to plain int32_t so the Variant carries a whole number, which the
    // member table reads back with toLong.
    return reg_.call(kGetAppData, {appName, static_cast<int32_t>(what), static_cast<int32_t>(regClass)}).toString();
  }

 private:
  com::Dispatch& reg_;
};

}  // namespace reg
