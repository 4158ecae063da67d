// Late-bound access to the registry control: its member table, and the class.
#include "controls/registry/Reg.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/MemberTable.h"

namespace reg {
namespace {

// The enumerations fill both their arguments by reference and answer whether they ran.
com::Member<Reg> enumeration(const char* name, com::DispId id, QStringList params, const char* help,
                             bool (Reg::*enumerate)(com::StringArray&, int32_t&)) {
  // Wraps an enumerating member as a method: it starts from an empty array and a zero count, lets
  // the member fill them, copies both back into the caller's arguments and answers the member's
  // bool.
  return com::method<Reg>(
      name, id, std::move(params), help,
      [enumerate](Reg& r, com::Args& a) {
        com::StringArray names;
        int32_t count = 0;
        const bool ok = (r.*enumerate)(names, count);
        // Copied back whatever the member answered, unless it threw, so a caller's old count is
        // always replaced; the tests pass 99 and read 0 for a missing section.
        a[0] = names;
        a[1] = count;
        return com::Variant(ok);
      },
      2, 2);
}

// Built once, on the first call, and shared by every Reg: the type names, the cursor and fallback
// properties, Value, KeyExists, the methods and the Status event. Value calls readValue and
// writeValue, so each access reaches the registry rather than returning a stored field.
const com::MemberTable<Reg>& members() {
  using com::argOr;
  static const com::MemberTable<Reg> table(
      {QStringLiteral("Reg_Edit"), QStringLiteral("Reg"), QStringLiteral("Tallowby Registry Editor")},
      QStringLiteral("keybarn3"),
      {
          com::variantProperty<Reg>("Default", kDefault, "", &Reg::defaultValue, &Reg::setDefaultValue, "vDefault"),
          com::textProperty<Reg>("ValueKey", kValueKey, "", &Reg::valueKey, &Reg::setValueKey, "sValueKey"),
          com::textProperty<Reg>("SectionKey", kSectionKey, "Returns/Sets the section in which your value is located.",
                                 &Reg::sectionKey, &Reg::setSectionKey, "sSectionKey"),
          com::longProperty<Reg>("ClassKey", kClassKey,
                                 "Returns/Sets the registry class in which your value is located.", &Reg::classKey,
                                 &Reg::setClassKey, "eClassKey"),
          com::longProperty<Reg>("ValueType", kValueType, "Returns/Sets current value's type.", &Reg::valueType,
                                 &Reg::setValueType, "eValueType"),
          com::variantProperty<Reg>("Value", kValue, "Returns/Sets current value's value.", &Reg::readValue,
                                    &Reg::writeValue, "vValue"),
          com::readOnlyProperty<Reg>("KeyExists", kKeyExists, "", &Reg::keyExists),
          com::method<Reg>("CreateKey", kCreateKey, "Creates a registry key", &Reg::createKey),
          com::method<Reg>("DeleteKey", kDeleteKey, "Deletes a registry key", &Reg::deleteKey),
          com::method<Reg>("DeleteValue", kDeleteValue, "Deletes a registry value", &Reg::deleteValue),
          enumeration("EnumerateValues", kEnumerateValues, {"sKeyNames", "iKeyCount"}, "", &Reg::enumerateValues),
          enumeration("EnumerateSections", kEnumerateSections, {"sSect", "iSectCount"}, "Enumerates a registry section",
                      &Reg::enumerateSections),
          com::method<Reg>(
              "CreateEXEAssociation", kCreateEXEAssociation,
              {"sExePath", "sClassName", "sClassDescription", "sAssociation", "sOpenMenuText", "bSupportPrint",
               "sPrintMenuText", "bSupportNew", "sNewMenuText", "bSupportInstall", "sInstallMenuText",
               "lDefaultIconIndex"},
              "",
              [](Reg& r, com::Args& a) {
                // Arguments 0 to 3 are read directly and the rest through argOr. The fallbacks are
                // the menu texts shown, false for each support flag, empty install text and an
                // icon index of -1.
                r.createExeAssociation(a[0].toString(), a[1].toString(), a[2].toString(), a[3].toString(),
                                       argOr(a, 4, "&Open").toString(), argOr(a, 5, false).toBool(),
                                       argOr(a, 6, "&Print").toString(), argOr(a, 7, false).toBool(),
                                       argOr(a, 8, "&New").toString(), argOr(a, 9, false).toBool(),
                                       argOr(a, 10, QString()).toString(), argOr(a, 11, -1).toLong());
                return com::Variant();
              },
              4),
          com::paramArrayMethod<Reg>(
              "CreateAdditionalEXEAssociations", kCreateAdditionalEXEAssociations, {"sClassName", "vItems"}, "",
              [](Reg& r, com::Args& a) {
                // Everything after the class name is copied into a fresh Args as the items; with
                // only the class name, the items are empty.
                r.createAdditionalExeAssociations(a[0].toString(), com::Args(a.begin() + 1, a.end()));
                return com::Variant();
              },
              1),
          com::method<Reg>(
              "GetValue", kGetValue, {"ValKey", "Default", "SecKey2"}, "",
              [](Reg& r, com::Args& a) {
                // An omitted Default falls back to the integer 0, not to empty text, and an
                // omitted SecKey2 to empty text.
                return r.getValue(a[0].toString(), argOr(a, 1, 0), argOr(a, 2, QString()).toString());
              },
              1),
          com::method<Reg>(
              "SaveValue", kSaveValue, {"ValKey", "Val", "SecKey2"}, "",
              [](Reg& r, com::Args& a) {
                return com::Variant(r.saveValue(a[0].toString(), a[1], argOr(a, 2, QString()).toString()));
              },
              2),
          com::method<Reg>(
              "DelValue", kDelValue, {"ValKey", "SecKey2"}, "",
              [](Reg& r, com::Args& a) {
                r.delValue(a[0].toString(), argOr(a, 1, QString()).toString());
                return com::Variant();
              },
              1),
          com::method<Reg>(
              "SaveAppData", kSaveAppData, {"AppName", "EXEName", "EXEPath", "SaveCurUsr", "SaveLocMac"},
              "Used to save the Applications exename & location in the registry",
              [](Reg& r, com::Args& a) {
                // The two flags fall back to true and false, matching the defaults RegClient
                // declares.
                return com::Variant(r.saveAppData(a[0].toString(), a[1].toString(), a[2].toString(),
                                                  argOr(a, 3, true).toBool(), argOr(a, 4, false).toBool()));
              },
              3),
          com::method<Reg>(
              "GetAppData", kGetAppData, {"AppName", "DataToGet", "regClass"}, "",
              [](Reg& r, com::Args& a) {
                // DataToGet falls back to EXE_path and regClass to HKEY_LOCAL_MACHINE, both read
                // as whole numbers.
                return com::Variant(r.getAppData(a[0].toString(), argOr(a, 1, EXE_path).toLong(),
                                                 argOr(a, 2, static_cast<int32_t>(HKEY_LOCAL_MACHINE)).toLong()));
              },
              1),
      },
      {{"Status", kStatusEvent, int(com::Invoke::Method), {"Status"},
        "Returns a status constant after every action specifying whether that action was successful or not."}});
  return table;
}

}  // namespace

// Every late-bound call, whether a property read, a property write or a method, goes to the shared
// table, which picks the member by id and kind. The tests show that a plain method call on a
// property id reads the property.
com::Variant Reg::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  return members().invoke(*this, id, kind, args);
}

// Comes from the same table, so the names and help strings callers see are the ones registered
// above.
const com::TypeInfo& Reg::typeInfo() const { return members().typeInfo(); }

namespace {
// One creatable class, built on the first call; its factory makes a fresh Reg for every creation,
// so instances never share a cursor.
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
