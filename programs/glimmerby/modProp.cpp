#include "programs/glimmerby/modProp.h"

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace glimmerby {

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
  // A value mistyped by hand falls back to the default.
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

bool modProp::Get_FirstRun() const { return flag(QStringLiteral("FirstRun"), true); }
bool modProp::Get_Debug_Mode() const { return flag(QStringLiteral("Debug_Mode"), false); }
QString modProp::Get_LastFolder() const { return text(QStringLiteral("LastFolder"), QString()); }

void modProp::Set_FirstRun(bool value) const { save(QStringLiteral("FirstRun"), boolText(value)); }
void modProp::Set_LastFolder(const QString& value) const { save(QStringLiteral("LastFolder"), value); }
void modProp::Set_EXELoc(const QString& value) const { save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { save(QStringLiteral("EXEname"), value); }

}  // namespace glimmerby
