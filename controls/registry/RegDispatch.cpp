// Late-bound access to the registry control: member ids to members, and the type library.
#include "controls/registry/Reg.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"

namespace reg {
namespace {

constexpr int kGet = int(com::Invoke::Get);
constexpr int kLet = int(com::Invoke::Let);
constexpr int kMethod = int(com::Invoke::Method);

}  // namespace

com::Variant Reg::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  using com::argOr;
  // A property read may come as a get or as a plain call; only let and set write.
  const bool isGet = !com::isPut(kind);
  auto property = [&](auto& field, auto convert) -> com::Variant {
    if (isGet) return field;
    com::checkArgCount(args, 1, 1);
    field = convert(args[0]);
    propertyChanged(typeInfo().member(id)->name);
    return {};
  };
  switch (id) {
    case kDefault: return property(default_, [](const com::Variant& v) { return v; });
    case kValueKey: return property(valueKey_, [](const com::Variant& v) { return v.toString(); });
    case kSectionKey: return property(sectionKey_, [](const com::Variant& v) { return v.toString(); });
    case kClassKey: return property(classKey_, [](const com::Variant& v) { return v.toLong(); });
    case kValueType: return property(valueType_, [](const com::Variant& v) { return v.toLong(); });
    case kValue:
      if (isGet) return readValue();
      com::checkArgCount(args, 1, 1);
      writeValue(args[0]);
      return {};
    case kKeyExists: return keyExists();
    case kCreateKey: return createKey();
    case kDeleteKey: return deleteKey();
    case kDeleteValue: return deleteValue();
    case kEnumerateValues:
    case kEnumerateSections: {
      com::checkArgCount(args, 2, 2);
      com::StringArray names;
      int32_t count = 0;
      const bool ok = id == kEnumerateValues ? enumerateValues(names, count) : enumerateSections(names, count);
      args[0] = names;  // both by reference
      args[1] = count;
      return ok;
    }
    case kGetValue:
      com::checkArgCount(args, 1, 3);
      return getValue(args[0].toString(), argOr(args, 1, 0), argOr(args, 2, QString()).toString());
    case kSaveValue:
      com::checkArgCount(args, 2, 3);
      return saveValue(args[0].toString(), args[1], argOr(args, 2, QString()).toString());
    case kDelValue:
      com::checkArgCount(args, 1, 2);
      delValue(args[0].toString(), argOr(args, 1, QString()).toString());
      return {};
    case kSaveAppData:
      com::checkArgCount(args, 3, 5);
      return saveAppData(args[0].toString(), args[1].toString(), args[2].toString(), argOr(args, 3, true).toBool(),
                         argOr(args, 4, false).toBool());
    case kGetAppData:
      com::checkArgCount(args, 1, 3);
      return getAppData(args[0].toString(), argOr(args, 1, EXE_path).toLong(),
                        argOr(args, 2, static_cast<int32_t>(HKEY_LOCAL_MACHINE)).toLong());
    case kCreateEXEAssociation:
      com::checkArgCount(args, 4, 12);
      createExeAssociation(args[0].toString(), args[1].toString(), args[2].toString(), args[3].toString(),
                           argOr(args, 4, "&Open").toString(), argOr(args, 5, false).toBool(),
                           argOr(args, 6, "&Print").toString(), argOr(args, 7, false).toBool(),
                           argOr(args, 8, "&New").toString(), argOr(args, 9, false).toBool(),
                           argOr(args, 10, QString()).toString(), argOr(args, 11, -1).toLong());
      return {};
    case kCreateAdditionalEXEAssociations: {
      com::checkArgCount(args, 1, SIZE_MAX);
      createAdditionalExeAssociations(args[0].toString(), com::Args(args.begin() + 1, args.end()));
      return {};
    }
    default:
      com::raise(com::err::kNoSuchMember, QStringLiteral("keybarn3"));
  }
}

const com::TypeInfo& Reg::typeInfo() const {
  static const com::TypeInfo info{
      QStringLiteral("Reg_Edit"),
      QStringLiteral("Reg"),
      QStringLiteral("Tallowby Registry Editor"),
      {
          {"Default", kDefault, kGet | kLet, {"vDefault"}, {}},
          {"ValueKey", kValueKey, kGet | kLet, {"sValueKey"}, {}},
          {"SectionKey", kSectionKey, kGet | kLet, {"sSectionKey"},
           "Returns/Sets the section in which your value is located."},
          {"ClassKey", kClassKey, kGet | kLet, {"eClassKey"},
           "Returns/Sets the registry class in which your value is located."},
          {"ValueType", kValueType, kGet | kLet, {"eValueType"}, "Returns/Sets current value's type."},
          {"Value", kValue, kGet | kLet, {"vValue"}, "Returns/Sets current value's value."},
          {"KeyExists", kKeyExists, kGet, {}, {}},
          {"CreateKey", kCreateKey, kMethod, {}, "Creates a registry key"},
          {"DeleteKey", kDeleteKey, kMethod, {}, "Deletes a registry key"},
          {"DeleteValue", kDeleteValue, kMethod, {}, "Deletes a registry value"},
          {"EnumerateValues", kEnumerateValues, kMethod, {"sKeyNames", "iKeyCount"}, {}},
          {"EnumerateSections", kEnumerateSections, kMethod, {"sSect", "iSectCount"}, "Enumerates a registry section"},
          {"CreateEXEAssociation", kCreateEXEAssociation, kMethod,
           {"sExePath", "sClassName", "sClassDescription", "sAssociation", "sOpenMenuText", "bSupportPrint",
            "sPrintMenuText", "bSupportNew", "sNewMenuText", "bSupportInstall", "sInstallMenuText",
            "lDefaultIconIndex"},
           {}},
          {"CreateAdditionalEXEAssociations", kCreateAdditionalEXEAssociations, kMethod, {"sClassName", "vItems"}, {}},
          {"GetValue", kGetValue, kMethod, {"ValKey", "Default", "SecKey2"}, {}},
          {"SaveValue", kSaveValue, kMethod, {"ValKey", "Val", "SecKey2"}, {}},
          {"DelValue", kDelValue, kMethod, {"ValKey", "SecKey2"}, {}},
          {"SaveAppData", kSaveAppData, kMethod, {"AppName", "EXEName", "EXEPath", "SaveCurUsr", "SaveLocMac"},
           "Used to save the Applications exename & location in the registry"},
          {"GetAppData", kGetAppData, kMethod, {"AppName", "DataToGet", "regClass"}, {}},
      },
      {{"Status", kStatusEvent, kMethod, {"Status"},
        "Returns a status constant after every action specifying whether that action was successful or not."}}};
  return info;
}

namespace {
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{3B0E5A11-6C2D-4E8F-9A41-5D7B2C1E0A01}"), kProgId, QStringLiteral("Tallowby Registry Editor"),
       QStringLiteral("{3B0E5A11-6C2D-4E8F-9A41-5D7B2C1E0AFF}"), QStringLiteral("Reg_Edit"),
       [] { return std::make_shared<Reg>(); }}};
  return list;
}
}  // namespace

}  // namespace reg

TALLOWBY_CONTROL_LIBRARY(reg::classes)
