/*
 * Maps each named calendar setting to a typed getter or setter over RegSettings, each getter with
 * its own default when the value is absent, and resets groups of them. EnableFlagNames also feeds
 * ResetNames, so a flag added to that list is cleared by Reset as well.
 */
#include "programs/calendar/modProp.h"

#include "platform/forms/App.h"

namespace calendarapp {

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

// Every enable flag defaults to true, while Adv_mode and Debug_mode default to false, so an empty
// settings store starts in plain mode with all controls on.
bool modProp::Get_Flag(const QString& name) const { return settings_.peekFlag(name, true); }
bool modProp::Get_Adv_mode() const { return settings_.peekFlag(QStringLiteral("Adv_mode"), false); }
bool modProp::Get_Debug_mode() const { return settings_.peekFlag(QStringLiteral("Debug_mode"), false); }
// Default true: a store with no FirstRun value leads start-up to the first-run form.
bool modProp::Get_FirstRun() const { return settings_.peekFlag(QStringLiteral("FirstRun"), true); }
bool modProp::Get_Alarm() const { return settings_.peekFlag(QStringLiteral("Alarm"), true); }
QString modProp::Get_Version() const {
  const QString own =
      QStringLiteral("%1.%2.%3").arg(forms::App::Major()).arg(forms::App::Minor()).arg(forms::App::Revision());
  // With no stored Version, the running program's own numbers are reported, e.g. "2.1.7" for Major
  // 2, Minor 1, Revision 7.
  return settings_.peekOr(QStringLiteral("Version"), own);
}
QString modProp::Get_Cal_File() const { return settings_.peekOr(QStringLiteral("Cal_File"), QString()); }

void modProp::Set_Flag(const QString& name, bool value) const { settings_.saveFlag(name, value); }
void modProp::Set_Adv_mode(bool value) const { settings_.saveFlag(QStringLiteral("Adv_mode"), value); }
void modProp::Set_Debug_mode(bool value) const { settings_.saveFlag(QStringLiteral("Debug_mode"), value); }
void modProp::Set_FirstRun(bool value) const { settings_.saveFlag(QStringLiteral("FirstRun"), value); }
void modProp::Set_Reset(bool value) const { settings_.saveFlag(QStringLiteral("Reset"), value); }
void modProp::Set_Version(const QString& value) const { settings_.save(QStringLiteral("Version"), value); }
void modProp::Set_Cal_File(const QString& value) const { settings_.save(QStringLiteral("Cal_File"), value); }
void modProp::Set_EXELoc(const QString& value) const { settings_.save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { settings_.save(QStringLiteral("EXEname"), value); }

void modProp::Reset(bool fullReset) const {
  for (const QString& name : ResetNames(fullReset)) settings_.remove(name);
  // A partial reset writes FirstRun False after removing it, so the next start, with Cal_File
  // gone, opens the file dialog instead of the first-run form.
  if (!fullReset) Set_FirstRun(false);
  Set_Reset(true);
}

}  // namespace calendarapp
