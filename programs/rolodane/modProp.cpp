/*
 * Reads and writes the program's settings by name through RegSettings. First_Run defaults to true,
 * Debug_Mode to false, and kvx_File to no name.
 */
#include "programs/rolodane/modProp.h"

namespace rolodane {

QString modProp::Get_kvx_File() const { return settings_.text(QStringLiteral("kvx_File"), QString()); }
bool modProp::Get_First_Run() const { return settings_.flag(QStringLiteral("First_Run"), true); }
bool modProp::Get_Debug_Mode() const { return settings_.flag(QStringLiteral("Debug_Mode"), false); }

void modProp::Set_kvx_File(const QString& value) const { settings_.save(QStringLiteral("kvx_File"), value); }
void modProp::Set_First_Run(bool value) const { settings_.saveFlag(QStringLiteral("First_Run"), value); }
void modProp::Set_EXELoc(const QString& value) const { settings_.save(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { settings_.save(QStringLiteral("EXEname"), value); }

}  // namespace rolodane
