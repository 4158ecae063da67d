/*
 * Maps each browser setting to a named registry value and its default. Reads go through
 * common::RegSettings as text or flags. Writes go through WriteSetting, which uses the registry
 * control directly and lets its errors reach the caller, or does nothing when there is no control.
 * Flags are written as RegSettings::boolText, and Get_State also checks that its value is within 0
 * to 2.
 */
#include "programs/skiffway/modProp.h"

#include <QDebug>

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "platform/forms/App.h"

namespace skiffway {

namespace {
void logBadValue(const QString& name, const QString& stored, const QString& fallback) {
  // Logs one warning line naming the setting, the stored text and the value used instead.
  qWarning().noquote() << "setting" << name << "holds" << stored << "which is not valid; using" << fallback;
}
}  // namespace

QString DefaultVersion() {
  // Example: major 1, minor 4 and revision 12 give "1.4.12".
  return QStringLiteral("%1.%2.%3").arg(forms::App::Major()).arg(forms::App::Minor()).arg(forms::App::Revision());
}

QString modProp::ReadSetting(const QString& name, const QString& fallback) const {
  return settings_.text(name, fallback);
}

void modProp::WriteSetting(const QString& name, const QString& value) const {
  // Unlike the shared save, a failed write reaches the caller: the options dialog reports it.
  if (com::Dispatch* reg = settings_.reg()) reg::RegClient(*reg).SaveValue(name, value);
}

QString modProp::Get_Homepage() const { return ReadSetting(QStringLiteral("Homepage"), kDefaultHomepage); }
// An unset Version falls back to the running program's own version.
QString modProp::Get_Version() const { return ReadSetting(QStringLiteral("Version"), DefaultVersion()); }
// Every flag defaults to true except Search_en, Close_en and Debug_mode, which default to false.
bool modProp::Get_Back_en() const { return flag(QStringLiteral("Back_en"), true); }
bool modProp::Get_Forw_en() const { return flag(QStringLiteral("Forw_en"), true); }
bool modProp::Get_Stop_en() const { return flag(QStringLiteral("Stop_en"), true); }
bool modProp::Get_Ref_en() const { return flag(QStringLiteral("Ref_en"), true); }
bool modProp::Get_Home_en() const { return flag(QStringLiteral("Home_en"), true); }
bool modProp::Get_Search_en() const { return flag(QStringLiteral("Search_en"), false); }
bool modProp::Get_Address_en() const { return flag(QStringLiteral("Address_en"), true); }
bool modProp::Get_New_en() const { return flag(QStringLiteral("New_en"), true); }
bool modProp::Get_Open_en() const { return flag(QStringLiteral("Open_en"), true); }
bool modProp::Get_Pref_en() const { return flag(QStringLiteral("Pref_en"), true); }
bool modProp::Get_Close_en() const { return flag(QStringLiteral("Close_en"), false); }
bool modProp::Get_Debug_mode() const { return flag(QStringLiteral("Debug_mode"), false); }
bool modProp::Get_Quit_en() const { return flag(QStringLiteral("Quit_en"), true); }
bool modProp::Get_Auto_New_en() const { return flag(QStringLiteral("Auto_New_en"), true); }

int16_t modProp::Get_State() const {
  const QString stored = ReadSetting(QStringLiteral("State"), QStringLiteral("0"));
  try {
    // Example: "2" gives 2, and "5" converts but is out of range. Text whose conversion raises
    // com::Error is caught here. The last two cases are logged and give 0.
    const int16_t state = com::Variant(stored).toInteger();
    if (state >= 0 && state <= 2) return state;
  } catch (const com::Error&) {
  }
  // Any stored value other than 0, 1 or 2 ends here.
  logBadValue(QStringLiteral("State"), stored, QStringLiteral("0"));
  return 0;
}

// The setters are const because they change the stored values, not this object. Each one may raise
// when the write fails.
void modProp::Set_Homepage(const QString& value) const { WriteSetting(QStringLiteral("Homepage"), value); }
void modProp::Set_Version(const QString& value) const { WriteSetting(QStringLiteral("Version"), value); }
void modProp::Set_Back_en(bool value) const { saveFlag(QStringLiteral("Back_en"), value); }
void modProp::Set_Forw_en(bool value) const { saveFlag(QStringLiteral("Forw_en"), value); }
void modProp::Set_Stop_en(bool value) const { saveFlag(QStringLiteral("Stop_en"), value); }
void modProp::Set_Ref_en(bool value) const { saveFlag(QStringLiteral("Ref_en"), value); }
void modProp::Set_Home_en(bool value) const { saveFlag(QStringLiteral("Home_en"), value); }
void modProp::Set_Search_en(bool value) const { saveFlag(QStringLiteral("Search_en"), value); }
void modProp::Set_Address_en(bool value) const { saveFlag(QStringLiteral("Address_en"), value); }
void modProp::Set_New_en(bool value) const { saveFlag(QStringLiteral("New_en"), value); }
void modProp::Set_Open_en(bool value) const { saveFlag(QStringLiteral("Open_en"), value); }
void modProp::Set_Pref_en(bool value) const { saveFlag(QStringLiteral("Pref_en"), value); }
void modProp::Set_Close_en(bool value) const { saveFlag(QStringLiteral("Close_en"), value); }
void modProp::Set_Debug_mode(bool value) const { saveFlag(QStringLiteral("Debug_mode"), value); }
void modProp::Set_Quit_en(bool value) const { saveFlag(QStringLiteral("Quit_en"), value); }
void modProp::Set_Auto_New_en(bool value) const { saveFlag(QStringLiteral("Auto_New_en"), value); }
// Stored as decimal text, so 2 becomes "2".
void modProp::Set_State(int16_t value) const { WriteSetting(QStringLiteral("State"), QString::number(value)); }
// EXELoc and EXEname record where the program lives; Main writes them at each start.
void modProp::Set_EXELoc(const QString& value) const { WriteSetting(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { WriteSetting(QStringLiteral("EXEname"), value); }

}  // namespace skiffway
