#include "programs/calendar/modProp.h"

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "platform/forms/App.h"

namespace calendarapp {

namespace {
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QStringList modProp::EnableFlagNames() {
  return {QStringLiteral("New_en"),   QStringLiteral("Open_en"),  QStringLiteral("Del_en"),
          QStringLiteral("Cal_en"),   QStringLiteral("Date_en"),  QStringLiteral("Details_en"),
          QStringLiteral("Today_en"), QStringLiteral("Print_en"), QStringLiteral("DBgrid_en")};
}

QStringList modProp::ResetNames(bool fullReset) {
  QStringList names = EnableFlagNames();
  names << QStringLiteral("Adv_mode") << QStringLiteral("Debug_mode") << QStringLiteral("Version");
  // Only a full reset forgets the file and shows the first-run form again (a new calendar); a
  // partial one keeps FirstRun off and forgets the file, so the next start asks for an existing one.
  names << QStringLiteral("Cal_File");
  if (fullReset) names << QStringLiteral("FirstRun");
  return names;
}

QString modProp::read(const QString& name) const {
  if (!reg_) return {};
  try {
    reg_->let(reg::kValueKey, name);
    return reg_->get(reg::kValue).toString();
  } catch (const com::Error&) {
    return {};
  }
}

QString modProp::text(const QString& name, const QString& fallback) const {
  const QString stored = read(name);
  if (stored.isEmpty() || stored == QLatin1String("0")) return fallback;
  return stored;
}

bool modProp::flag(const QString& name, bool fallback) const {
  // A value mistyped by hand gives the default instead of stopping the program.
  try {
    return com::Variant(text(name, boolText(fallback))).toBool();
  } catch (const com::Error&) {
    qWarning("Calendar setting %s holds no Boolean; using the default", qPrintable(name));
    return fallback;
  }
}

void modProp::save(const QString& name, const QString& value) const {
  if (!reg_) return;
  try {
    reg::RegClient(*reg_).SaveValue(name, value);
  } catch (const com::Error& e) {
    qWarning("Calendar setting %s not saved: %s", qPrintable(name), qPrintable(e.description));
  }
}

bool modProp::Get_Flag(const QString& name) const { return flag(name, true); }
bool modProp::Get_Adv_mode() const { return flag(QStringLiteral("Adv_mode"), false); }
bool modProp::Get_Debug_mode() const { return flag(QStringLiteral("Debug_mode"), false); }
bool modProp::Get_FirstRun() const { return flag(QStringLiteral("FirstRun"), true); }
bool modProp::Get_Alarm() const { return flag(QStringLiteral("Alarm"), true); }
QString modProp::Get_Version() const {
  return text(QStringLiteral("Version"), QStringLiteral("%1.%2.%3")
                                             .arg(forms::App::Major())
                                             .arg(forms::App::Minor())
                                             .arg(forms::App::Revision()));
}
QString modProp::Get_Cal_File() const { return text(QStringLiteral("Cal_File"), QString()); }

void modProp::Set_Flag(const QString& name, bool value) const { save(name, boolText(value)); }
void modProp::Set_Adv_mode(bool value) const { save(QStringLiteral("Adv_mode"), boolText(value)); }
void modProp::Set_Debug_mode(bool value) const { save(QStringLiteral("Debug_mode"), boolText(value)); }
void modProp::Set_FirstRun(bool value) const { save(QStringLiteral("FirstRun"), boolText(value)); }
void modProp::Set_Reset(bool value) const { save(QStringLiteral("Reset"), boolText(value)); }
void modProp::Set_Version(const QString& value) const { save(QStringLiteral("Version"), value); }
void modProp::Set_Cal_File(const QString& value) const { save(QStringLiteral("Cal_File"), value); }
void modProp::Set_EXELoc(const QString& value) const { save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { save(QStringLiteral("EXEname"), value); }

void modProp::Reset(bool fullReset) const {
  if (!reg_) return;
  reg::RegClient client(*reg_);
  for (const QString& name : ResetNames(fullReset)) {
    try {
      client.DelValue(name);
    } catch (const com::Error&) {
    }
  }
  if (!fullReset) Set_FirstRun(false);
  Set_Reset(true);
}

}  // namespace calendarapp
