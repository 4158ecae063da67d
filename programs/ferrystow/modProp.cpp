/*
 * Maps each wizard setting onto one named registry value through the settings object. Each getter
 * reads its name with its own default, and each setter writes that name. The reset deletes every
 * name the list gives. Flags default to true except Freshen, ExtractNew and UseDefault, and Mode
 * defaults to "0". EXELoc and EXEname have setters only.
 */
#include "programs/ferrystow/modProp.h"

namespace ferrystow {

// The list must name every value a setter writes, or ResetToDefaults leaves that value behind; it
// holds twelve names, one for each of the twelve setters.
QStringList modProp::ValueNames() {
  return {QStringLiteral("FirstRun"),  QStringLiteral("Mode"),       QStringLiteral("Mode0_en"),
          QStringLiteral("Mode1_en"),  QStringLiteral("Recurse"),    QStringLiteral("Freshen"),
          QStringLiteral("SysHid"),    QStringLiteral("Overwrite"),  QStringLiteral("ExtractNew"),
          QStringLiteral("UseDefault"), QStringLiteral("EXELoc"),    QStringLiteral("EXEname")};
}

// A missing value gives the default, so a fresh install reads FirstRun as true until the start
// procedure clears it.
bool modProp::Get_FirstRun() const { return settings_.flag(QStringLiteral("FirstRun"), true); }
QString modProp::Get_Mode() const { return settings_.text(QStringLiteral("Mode"), QStringLiteral("0")); }
bool modProp::Get_Mode0_en() const { return settings_.flag(QStringLiteral("Mode0_en"), true); }
bool modProp::Get_Mode1_en() const { return settings_.flag(QStringLiteral("Mode1_en"), true); }
bool modProp::Get_Recurse() const { return settings_.flag(QStringLiteral("Recurse"), true); }
bool modProp::Get_Freshen() const { return settings_.flag(QStringLiteral("Freshen"), false); }
bool modProp::Get_SysHid() const { return settings_.flag(QStringLiteral("SysHid"), true); }
bool modProp::Get_Overwrite() const { return settings_.flag(QStringLiteral("Overwrite"), true); }
bool modProp::Get_ExtractNew() const { return settings_.flag(QStringLiteral("ExtractNew"), false); }
bool modProp::Get_UseDefault() const { return settings_.flag(QStringLiteral("UseDefault"), false); }

void modProp::Set_FirstRun(bool value) const { settings_.saveFlag(QStringLiteral("FirstRun"), value); }
void modProp::Set_Mode(const QString& value) const { settings_.save(QStringLiteral("Mode"), value); }
void modProp::Set_Mode0_en(bool value) const { settings_.saveFlag(QStringLiteral("Mode0_en"), value); }
void modProp::Set_Mode1_en(bool value) const { settings_.saveFlag(QStringLiteral("Mode1_en"), value); }
void modProp::Set_Recurse(bool value) const { settings_.saveFlag(QStringLiteral("Recurse"), value); }
void modProp::Set_Freshen(bool value) const { settings_.saveFlag(QStringLiteral("Freshen"), value); }
void modProp::Set_SysHid(bool value) const { settings_.saveFlag(QStringLiteral("SysHid"), value); }
void modProp::Set_Overwrite(bool value) const { settings_.saveFlag(QStringLiteral("Overwrite"), value); }
void modProp::Set_ExtractNew(bool value) const { settings_.saveFlag(QStringLiteral("ExtractNew"), value); }
void modProp::Set_UseDefault(bool value) const { settings_.saveFlag(QStringLiteral("UseDefault"), value); }
void modProp::Set_EXELoc(const QString& value) const { settings_.save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { settings_.save(QStringLiteral("EXEname"), value); }

// Removes the values rather than writing defaults, so the next read of each name falls back to the
// default its getter gives.
void modProp::ResetToDefaults() const {
  for (const QString& name : ValueNames()) settings_.remove(name);
}

}  // namespace ferrystow
