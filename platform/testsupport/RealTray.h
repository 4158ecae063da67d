#pragma once
// A real notification area for tests: trayer under Xvfb, the icon clicked with xdotool. A probe
// program runs inside xvfb-run and prints what arrived; the test runs the probe and reads its output.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QSystemTrayIcon;

namespace testsupport {

// Probe side: an XEmbed tray host for this display, stopped with the object.
class TrayHost {
 public:
  // Starts trayer and waits until the display has a tray; false with the reason otherwise.
  bool start(QString* why);
  ~TrayHost();

 private:
  QProcess trayer_;
};

// Clicks the icon as a person does: a double click, a right click, then a left click (a left press
// after a single click would pair with it into a double). After each gesture waits until `seen()` has
// grown by that gesture's `expected` count and prints "<gesture>: <describe(from)>" on stdout.
bool clickTrayIcon(QSystemTrayIcon* icon, const std::array<qsizetype, 3>& expected,
                   const std::function<qsizetype()>& seen, const std::function<QString(qsizetype from)>& describe,
                   QString* why);

// Test side: why a real tray cannot be had here ("" when xvfb-run, trayer and xdotool are present).
QString realTrayUnavailable();

struct ProbeRun {
  bool finished = false;
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};
// Runs a probe program under xvfb-run with the desktop's XEmbed tray.
ProbeRun runTrayProbe(const QString& probe);

}  // namespace testsupport
