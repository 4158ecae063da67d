#include "programs/wharfling/modProp.h"

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"

namespace wharfling {

QString modProp::text(const QString& name, const QString& fallback) const {
  if (!reg_) return fallback;
  try {
    return reg::RegClient(*reg_).GetValue(name, fallback, {}).toString();
  } catch (const com::Error&) {
    return fallback;
  }
}

void modProp::save(const QString& name, const QString& value) const {
  if (!reg_) return;
  try {
    reg::RegClient(*reg_).SaveValue(name, value, {});
  } catch (const com::Error&) {
  }
}

QString modProp::Get_Server() const { return text(QStringLiteral("Server"), {}); }
QString modProp::Get_Username() const { return text(QStringLiteral("Username"), {}); }

bool modProp::Get_Anon() const {
  return text(QStringLiteral("Anon"), QStringLiteral("False")).compare(u"True", Qt::CaseInsensitive) == 0;
}

void modProp::Set_Server(const QString& value) const { save(QStringLiteral("Server"), value); }
void modProp::Set_Username(const QString& value) const { save(QStringLiteral("Username"), value); }
void modProp::Set_Anon(bool value) const { save(QStringLiteral("Anon"), value ? QStringLiteral("True") : QStringLiteral("False")); }
void modProp::Set_EXEname(const QString& value) const { save(QStringLiteral("EXEname"), value); }
void modProp::Set_EXELoc(const QString& value) const { save(QStringLiteral("EXELoc"), value); }

}  // namespace wharfling
