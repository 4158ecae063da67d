#include "tools/regsvr32/Desktop.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace regsvr32 {
namespace {
bool fallbackArranged = false;
}  // namespace

bool prepareDesktop() {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants one for its sockets and says so on every start; a folder of our own, gone at exit.
    static QTemporaryDir runtime;
    if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;  // chosen by the caller
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!wayland && qEnvironmentVariableIsEmpty("DISPLAY")) {
    // Run unattended, the message box is answered from the script and shows nothing: no screen needed.
    if (qEnvironmentVariableIsEmpty("TALLOWBY_SCRIPT")) return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
  }
  qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
  // A display that does not answer is told once, by our own message on standard error.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
  fallbackArranged = true;
  return true;
}

bool desktopReached() {
  return !(fallbackArranged && QGuiApplication::platformName() == QLatin1String("offscreen"));
}

}  // namespace regsvr32
