#include "programs/rolodane/modProp.h"

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace rolodane {

namespace {
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QString modProp::text(const QString& name, const QString& fallback) const {
  if (!reg_) return fallback;
  try {
    return reg::RegClient(*reg_).GetValue(name, fallback).toString();
  } catch (const com::Error&) {
    return fallback;
  }
}

bool modProp::flag(const QString& name, bool fallback) const {
  // A value mistyped by hand gives the default instead of stopping the program.
  try {
    return com::Variant(text(name, boolText(fallback))).toBool();
  } catch (const com::Error&) {
    qWarning("Rolodane setting %s holds no Boolean; using the default", qPrintable(name));
    return fallback;
  }
}

void modProp::save(const QString& name, const QString& value) const {
  if (!reg_) return;
  try {
    reg::RegClient(*reg_).SaveValue(name, value);
  } catch (const com::Error& e) {
    qWarning("Rolodane setting %s not saved: %s", qPrintable(name), qPrintable(e.description));
  }
}

QString modProp::Get_kvx_File() const { return text(QStringLiteral("kvx_File"), QString()); }
bool modProp::Get_First_Run() const { return flag(QStringLiteral("First_Run"), true); }
bool modProp::Get_Debug_Mode() const { return flag(QStringLiteral("Debug_Mode"), false); }

void modProp::Set_kvx_File(const QString& value) const { save(QStringLiteral("kvx_File"), value); }
void modProp::Set_First_Run(bool value) const { save(QStringLiteral("First_Run"), boolText(value)); }
void modProp::Set_EXELoc(const QString& value) const { save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { save(QStringLiteral("EXEname"), value); }

}  // namespace rolodane
