/*
 * Sets Qt's shared OpenGL contexts attribute and, for an effective root user, turns Chromium's
 * sandbox off unless the environment already chose.
 */
#include "platform/web/WebApplication.h"

#include <unistd.h>

#include <QCoreApplication>

namespace web {

void prepareApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace web
