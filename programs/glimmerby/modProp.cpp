/*
 * Maps each setting to a named value through RegSettings, each read with a default: FirstRun is
 * true, Debug_Mode false and LastFolder empty. EXELoc and EXEname are written but never read here.
 */
#include "programs/glimmerby/modProp.h"

namespace glimmerby {

bool modProp::Get_FirstRun() const { return settings_.flag(QStringLiteral("FirstRun"), true); }
bool modProp::Get_Debug_Mode() const { return settings_.flag(QStringLiteral("Debug_Mode"), false); }
QString modProp::Get_LastFolder() const { return settings_.text(QStringLiteral("LastFolder"), QString()); }

// The start-up test reads this flag back as the text "False".
void modProp::Set_FirstRun(bool value) const { settings_.saveFlag(QStringLiteral("FirstRun"), value); }
void modProp::Set_LastFolder(const QString& value) const { settings_.save(QStringLiteral("LastFolder"), value); }
void modProp::Set_EXELoc(const QString& value) const { settings_.save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { settings_.save(QStringLiteral("EXEname"), value); }

}  // namespace glimmerby
