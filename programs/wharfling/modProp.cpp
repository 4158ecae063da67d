/*
 * Reads and writes the server, user name and anonymous flag, plus the program's name and location,
 * as named values through the settings object. Getters fall back to empty text, and Anon falls
 * back to "False".
 */
#include "programs/wharfling/modProp.h"

namespace wharfling {

QString modProp::Get_Server() const { return settings_.text(QStringLiteral("Server"), {}); }
QString modProp::Get_Username() const { return settings_.text(QStringLiteral("Username"), {}); }

bool modProp::Get_Anon() const {
  // Any text but "true" in some case reads as false: "TRUE" gives true, "yes" or a missing value
  // gives false.
  return settings_.text(QStringLiteral("Anon"), QStringLiteral("False")).compare(u"True", Qt::CaseInsensitive) == 0;
}

void modProp::Set_Server(const QString& value) const { settings_.save(QStringLiteral("Server"), value); }
void modProp::Set_Username(const QString& value) const { settings_.save(QStringLiteral("Username"), value); }
void modProp::Set_Anon(bool value) const { settings_.saveFlag(QStringLiteral("Anon"), value); }
void modProp::Set_EXEname(const QString& value) const { settings_.save(QStringLiteral("EXEname"), value); }
void modProp::Set_EXELoc(const QString& value) const { settings_.save(QStringLiteral("EXELoc"), value); }

}  // namespace wharfling
