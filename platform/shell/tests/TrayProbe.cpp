// Puts one icon into a real tray (trayer under Xvfb), clicks it with xdotool and prints the mouse
// messages its owner received, one line per gesture.
#include <sys/prctl.h>

#include <QApplication>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <cstdio>
#include <csignal>

#include "platform/shell/NotifyIcon.h"
#include "platform/shell/QtNotifyIconBackend.h"

namespace {

struct Collector : shell::NotifyIconSink {
  std::vector<int> messages;
  void notifyIconMessage(int message) override { messages.push_back(message); }
};

int fail(const char* why) {
  std::fprintf(stdout, "failed: %s\n", why);
  return 2;
}

bool xdotool(const QStringList& args) { return QProcess::execute("xdotool", args) == 0; }

QString joined(const std::vector<int>& messages, size_t from) {
  QStringList parts;
  for (size_t i = from; i < messages.size(); ++i) parts << QString::number(messages[i]);
  return parts.join(' ');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QProcess trayer;
  trayer.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                          "--SetDockType", "true"});
  if (!trayer.waitForStarted(5000)) return fail("trayer did not start");
  if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 15000)) return fail("no tray");

  auto backend = std::make_shared<shell::QtNotifyIconBackend>();
  shell::setNotifyIconBackend(backend);
  Collector sink;
  shell::NOTIFYICONDATA record;
  record.hWnd = &sink;
  record.uID = 1;
  record.uFlags = shell::NIF_MESSAGE | shell::NIF_ICON | shell::NIF_TIP;
  record.uCallbackMessage = 512;
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  record.hIcon = QIcon(pixmap);
  record.szTip = "Probe";
  if (!shell::Shell_NotifyIcon(shell::NIM_ADD, record)) return fail("add");
  QSystemTrayIcon* icon = backend->trayIcon(&sink, 1);
  if (!QTest::qWaitFor([&] { return icon->geometry().width() > 0 && icon->geometry().x() > 0; }, 15000))
    return fail("icon not embedded");
  const QPoint centre = icon->geometry().center();
  if (!xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())})) return fail("xdotool");

  struct Gesture {
    const char* name;
    QStringList args;
    size_t count;
  };
  // Double first: a later left press would otherwise pair with an earlier single click.
  const Gesture gestures[] = {{"double", {"click", "--repeat", "2", "--delay", "80", "1"}, 4},
                              {"right", {"click", "3"}, 2},
                              {"left", {"click", "1"}, 2}};
  for (const Gesture& g : gestures) {
    const size_t from = sink.messages.size();
    if (!xdotool(g.args)) return fail("xdotool click");
    if (!QTest::qWaitFor([&] { return sink.messages.size() >= from + g.count; }, 10000))
      std::fprintf(stdout, "%s: %s (incomplete)\n", g.name, qPrintable(joined(sink.messages, from)));
    else
      std::fprintf(stdout, "%s: %s\n", g.name, qPrintable(joined(sink.messages, from)));
  }
  shell::Shell_NotifyIcon(shell::NIM_DELETE, record);
  shell::setNotifyIconBackend(nullptr);
  backend.reset();
  trayer.kill();
  trayer.waitForFinished(5000);
  return 0;
}
