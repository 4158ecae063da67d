/*
 * Builds the fixed-size name lists that the zip libraries take, and gives the program name that
 * errors carry as their source.
 */
#include "programs/ferrystow/NameArray.h"

#include <QCoreApplication>

#include "platform/com/Error.h"

namespace ferrystow {

std::vector<std::string> nameArray(const QStringList& names, const QString& source) {
  // One slot is kept for the empty terminator: 1023 names fit in the 1024 slots, and 1024 names
  // throw.
  if (names.size() > kNameArraySize - 1)
    throw com::Error(kTooManyNamesError, source,
                     QStringLiteral("Too many file names (%1): the list holds at most %2")
                         .arg(names.size())
                         .arg(kNameArraySize - 1));
  // All slots start empty, so every slot after the last name also holds an empty string.
  std::vector<std::string> array(kNameArraySize);
  for (qsizetype i = 0; i < names.size(); ++i) {
    array[size_t(i)] = names[i].toStdString();
    QCoreApplication::processEvents();
  }
  return array;
}

QString exeName() { return QCoreApplication::applicationName(); }

}  // namespace ferrystow
