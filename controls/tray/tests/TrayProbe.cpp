// Places a tray control on a form with a real tray (trayer under Xvfb), clicks its icon with
// xdotool and prints the control's events, one line per gesture.
#include <dlfcn.h>
#include <sys/prctl.h>

#include <QApplication>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/shell/QtNotifyIconBackend.h"

namespace {

// The desktop's tray, remembering which icon was added last so the probe can find it on screen.
struct WatchedTray : shell::NotifyIconBackend {
  shell::QtNotifyIconBackend qt;
  const shell::NotifyIconSink* owner = nullptr;
  uintptr_t id = 0;
  bool notify(uint32_t message, const shell::NOTIFYICONDATA& data) override {
    const bool ok = qt.notify(message, data);
    if (ok && message == shell::NIM_ADD) {
      owner = data.hWnd;
      id = data.uID;
    }
    return ok;
  }
  QSystemTrayIcon* icon() const { return owner ? qt.trayIcon(owner, id) : nullptr; }
};

int fail(const char* why) {
  std::fprintf(stdout, "failed: %s\n", why);
  return 2;
}

bool xdotool(const QStringList& args) { return QProcess::execute("xdotool", args) == 0; }

bool registerControl() {
  void* library = dlopen(PERCHLET2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  auto registerServer = library ? reinterpret_cast<long (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
  return registerServer && registerServer() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir root;
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  if (!registerControl()) return fail("perchlet2 cannot be registered");

  QProcess trayer;
  trayer.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                          "--SetDockType", "true"});
  if (!trayer.waitForStarted(5000)) return fail("trayer did not start");
  if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 15000)) return fail("no tray");

  auto watched = std::make_shared<WatchedTray>();
  shell::setNotifyIconBackend(watched);
  QStringList events;
  {
    QWidget form;
    com::HostedControl tray(tray::kProgId, &form, com::PropertyBag::fromJson(R"({"InTray": true})"));
    const std::pair<com::DispId, const char*> named[] = {{tray::kClick, "Click"},
                                                         {tray::kDblClick, "DblClick"},
                                                         {tray::kMouseDown, "MouseDown"},
                                                         {tray::kMouseUp, "MouseUp"}};
    for (const auto& [id, name] : named) {
      const QString text = QString::fromLatin1(name);
      tray.on(id, [&events, text](com::Args& a) { events << QStringLiteral("%1(%2)").arg(text).arg(a[0].toLong()); });
    }
    QSystemTrayIcon* icon = watched->icon();
    if (!icon) return fail("no icon added");
    if (!QTest::qWaitFor([&] { return icon->geometry().width() > 0 && icon->geometry().x() > 0; }, 15000))
      return fail("icon not embedded");
    const QPoint centre = icon->geometry().center();
    if (!xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())})) return fail("xdotool");

    struct Gesture {
      const char* name;
      QStringList args;
      qsizetype count;
    };
    // Double first: a later left press would otherwise pair with an earlier single click.
    const Gesture gestures[] = {{"double", {"click", "--repeat", "2", "--delay", "80", "1"}, 5},
                                {"right", {"click", "3"}, 3},
                                {"left", {"click", "1"}, 2}};
    for (const Gesture& g : gestures) {
      events.clear();
      if (!xdotool(g.args)) return fail("xdotool click");
      const bool complete = QTest::qWaitFor([&] { return events.size() >= g.count; }, 10000);
      std::fprintf(stdout, "%s: %s%s\n", g.name, qPrintable(events.join(u' ')), complete ? "" : " (incomplete)");
    }
  }
  std::fflush(stdout);
  shell::setNotifyIconBackend(nullptr);
  watched.reset();
  trayer.kill();
  trayer.waitForFinished(5000);
  return 0;
}
