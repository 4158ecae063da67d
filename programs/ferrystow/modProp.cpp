#include "programs/ferrystow/modProp.h"

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace ferrystow {

namespace {
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QStringList modProp::ValueNames() {
  return {QStringLiteral("FirstRun"),  QStringLiteral("Mode"),       QStringLiteral("Mode0_en"),
          QStringLiteral("Mode1_en"),  QStringLiteral("Recurse"),    QStringLiteral("Freshen"),
          QStringLiteral("SysHid"),    QStringLiteral("Overwrite"),  QStringLiteral("ExtractNew"),
          QStringLiteral("UseDefault"), QStringLiteral("EXELoc"),    QStringLiteral("EXEname")};
}

QString modProp::text(const QString& name, const QString& fallback) const {
  if (!reg_) return fallback;
  try {
    return reg::RegClient(*reg_).GetValue(name, fallback).toString();
  } catch (const com::Error&) {
    return fallback;
  }
}

bool modProp::flag(const QString& name, bool fallback) const {
  // A value someone mistyped by hand falls back to the default instead of stopping the wizard.
  try {
    return com::Variant(text(name, boolText(fallback))).toBool();
  } catch (const com::Error&) {
    return fallback;
  }
}

void modProp::save(const QString& name, const QString& value) const {
  if (!reg_) return;
  try {
    reg::RegClient(*reg_).SaveValue(name, value);
  } catch (const com::Error&) {
  }
}

void modProp::saveFlag(const QString& name, bool value) const { save(name, boolText(value)); }

bool modProp::Get_FirstRun() const { return flag(QStringLiteral("FirstRun"), true); }
QString modProp::Get_Mode() const { return text(QStringLiteral("Mode"), QStringLiteral("0")); }
bool modProp::Get_Mode0_en() const { return flag(QStringLiteral("Mode0_en"), true); }
bool modProp::Get_Mode1_en() const { return flag(QStringLiteral("Mode1_en"), true); }
bool modProp::Get_Recurse() const { return flag(QStringLiteral("Recurse"), true); }
bool modProp::Get_Freshen() const { return flag(QStringLiteral("Freshen"), false); }
bool modProp::Get_SysHid() const { return flag(QStringLiteral("SysHid"), true); }
bool modProp::Get_Overwrite() const { return flag(QStringLiteral("Overwrite"), true); }
bool modProp::Get_ExtractNew() const { return flag(QStringLiteral("ExtractNew"), false); }
bool modProp::Get_UseDefault() const { return flag(QStringLiteral("UseDefault"), false); }

void modProp::Set_FirstRun(bool value) const { saveFlag(QStringLiteral("FirstRun"), value); }
void modProp::Set_Mode(const QString& value) const { save(QStringLiteral("Mode"), value); }
void modProp::Set_Mode0_en(bool value) const { saveFlag(QStringLiteral("Mode0_en"), value); }
void modProp::Set_Mode1_en(bool value) const { saveFlag(QStringLiteral("Mode1_en"), value); }
void modProp::Set_Recurse(bool value) const { saveFlag(QStringLiteral("Recurse"), value); }
void modProp::Set_Freshen(bool value) const { saveFlag(QStringLiteral("Freshen"), value); }
void modProp::Set_SysHid(bool value) const { saveFlag(QStringLiteral("SysHid"), value); }
void modProp::Set_Overwrite(bool value) const { saveFlag(QStringLiteral("Overwrite"), value); }
void modProp::Set_ExtractNew(bool value) const { saveFlag(QStringLiteral("ExtractNew"), value); }
void modProp::Set_UseDefault(bool value) const { saveFlag(QStringLiteral("UseDefault"), value); }
void modProp::Set_EXELoc(const QString& value) const { save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { save(QStringLiteral("EXEname"), value); }

void modProp::ResetToDefaults() const {
  if (!reg_) return;
  reg::RegClient client(*reg_);
  for (const QString& name : ValueNames()) {
    try {
      client.DelValue(name);
    } catch (const com::Error&) {
    }
  }
}

}  // namespace ferrystow
