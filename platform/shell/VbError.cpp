/*
 * The application name is read from Qt on every call.
 */
#include "platform/shell/VbError.h"

#include <QCoreApplication>

namespace shell {

QString errorSource() { return QCoreApplication::applicationName(); }

}  // namespace shell
