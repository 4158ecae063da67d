#pragma once
// The fixed name lists the zip and unzip libraries take.
#include <QStringList>
#include <string>
#include <vector>

namespace ferrystow {

inline constexpr int kNameArraySize = 1024;
inline constexpr int kTooManyNamesError = 9;  // VB's "Subscript out of range" for the full array

// The names in order from the first element, then an empty name after the last; each
// name is followed by a turn of the message loop. More than 1023 names raise
// kTooManyNamesError with source as the error's source.
std::vector<std::string> nameArray(const QStringList& names, const QString& source);

// The program's file name, which the classes' errors carry as their source.
QString exeName();

}  // namespace ferrystow
