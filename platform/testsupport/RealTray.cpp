/*
 * Gives probe programs a real XEmbed notification area and drives it. TrayHost starts trayer and
 * waits for the display to report a tray; this must succeed before an icon is shown and clicked.
 * `clickTrayIcon` moves the pointer to the icon with xdotool, performs three gestures in order,
 * waits for their effects, and prints one line per gesture. On the test side,
 * `realTrayUnavailable` checks that the tools exist. `runTrayProbe` then runs the probe under
 * xvfb-run and returns its exit state and output.
 */
#include "platform/testsupport/RealTray.h"

#include <sys/prctl.h>

#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <csignal>
#include <cstdio>

namespace testsupport {
namespace {

// True only when the tool ran and exited with code 0.
bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

}  // namespace

bool TrayHost::start(QString* why) {
  // Trayer is killed if the probe dies without running the destructor.
  trayer_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  trayer_.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                           "24", "--SetDockType", "true"});
  if (!trayer_.waitForStarted(5000)) {
    *why = QStringLiteral("trayer did not start");
    return false;
  }
  // `qWaitFor` keeps processing events while polling, for up to 15 seconds.
  if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 15000)) {
    *why = QStringLiteral("no tray");
    return false;
  }
  return true;
}

TrayHost::~TrayHost() {
  trayer_.kill();
  trayer_.waitForFinished(5000);
}

bool clickTrayIcon(QSystemTrayIcon* icon, const std::array<qsizetype, 3>& expected,
                   const std::function<qsizetype()>& seen, const std::function<QString(qsizetype from)>& describe,
                   QString* why) {
  // geometry() reads 0,0 until the tray has embedded the icon.
  if (!QTest::qWaitFor([&] { return icon->geometry().width() > 0 && icon->geometry().x() > 0; }, 15000)) {
    *why = QStringLiteral("icon not embedded");
    return false;
  }
  // The pointer is moved once, and all three gestures click at this centre.
  const QPoint centre = icon->geometry().center();
  if (!xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())})) {
    *why = QStringLiteral("xdotool");
    return false;
  }
  const std::pair<const char*, QStringList> gestures[] = {
      {"double", {"click", "--repeat", "2", "--delay", "80", "1"}}, {"right", {"click", "3"}}, {"left", {"click", "1"}}};
  for (size_t g = 0; g < 3; ++g) {
    // The count is taken before each gesture, so `expected` is relative. For example, if `seen()`
    // is 4 and the double click expects 2, the wait runs until it reaches 6.
    const qsizetype from = seen();
    if (!xdotool(gestures[g].second)) {
      *why = QStringLiteral("xdotool click");
      return false;
    }
    // A timeout does not fail the call. The line is marked "(incomplete)" and the next gesture
    // still runs.
    const bool complete = QTest::qWaitFor([&] { return seen() >= from + expected[g]; }, 10000);
    std::fprintf(stdout, "%s: %s%s\n", gestures[g].first, qPrintable(describe(from)), complete ? "" : " (incomplete)");
  }
  // Flushed so every gesture line is in the output that runTrayProbe reads.
  std::fflush(stdout);
  return true;
}

QString realTrayUnavailable() {
  for (const char* tool : {"xvfb-run", "trayer", "xdotool"}) {
    // The first missing tool returns one message that names all three.
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
      return QStringLiteral("needs xvfb-run, trayer and xdotool");
  }
  return {};
}

ProbeRun runTrayProbe(const QString& probe) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("DBUS_SESSION_BUS_ADDRESS");  // the XEmbed tray, not a status-notifier service
  env.remove("TALLOWBY_TRAY");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the desktop bus library keeps memory to the end
  process.setProcessEnvironment(env);
  process.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")),
                {"-a", "-s", "-screen 0 800x600x24", probe});
  ProbeRun run;
  // `finished` is false if the probe runs longer than 60 seconds.
  run.finished = process.waitForFinished(60000);
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

}  // namespace testsupport
