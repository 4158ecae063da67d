// Places a tray control on a form with a real tray (trayer under Xvfb), clicks its icon with
// xdotool and prints the control's events, one line per gesture.
#include <dlfcn.h>

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <cstdio>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/shell/QtNotifyIconBackend.h"
#include "platform/testsupport/RealTray.h"

namespace {

// The desktop's tray, remembering which icon was added last so the probe can find it on screen.
struct WatchedTray : shell::NotifyIconBackend {
  // The Qt backend does the real tray work; this wrapper only forwards calls to it and watches
  // them.
  shell::QtNotifyIconBackend qt;
  const shell::NotifyIconSink* owner = nullptr;
  uintptr_t id = 0;
  bool notify(uint32_t message, const shell::NOTIFYICONDATA& data) override {
    const bool ok = qt.notify(message, data);
    // Only a successful add moves owner and id, so a failed add leaves the earlier icon as the one
    // found.
    if (ok && message == shell::NIM_ADD) {
      owner = data.hWnd;
      id = data.uID;
    }
    return ok;
  }
  // Null until an icon has been added; otherwise the Qt backend's icon for that window and id.
  QSystemTrayIcon* icon() const { return owner ? qt.trayIcon(owner, id) : nullptr; }
};

int fail(const QString& why) {
  std::fprintf(stdout, "failed: %s\n", qPrintable(why));
  // The reason goes to stdout, the same stream as the event lines, and the exit code 2 marks the
  // failure.
  return 2;
}

bool registerControl() {
  // RTLD_NOW makes unresolved symbols fail at load, so a broken library counts as not registered;
  // DllRegisterServer returning 0 means success.
  void* library = dlopen(PERCHLET2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  auto registerServer = library ? reinterpret_cast<long (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
  return registerServer && registerServer() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir root;
  // The root points at a fresh temporary folder before registering, so registration writes there;
  // rootFolder reads the variable anew on each call.
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  if (!registerControl()) return fail("perchlet2 cannot be registered");

  testsupport::TrayHost host;
  QString why;
  if (!host.start(&why)) return fail(why);

  auto watched = std::make_shared<WatchedTray>();
  // Installed before the control exists, so the control's NIM_ADD passes through the watcher.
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
    // The icon is looked up right after construction, so the control must add it while it is being
    // built.
    if (!icon) return fail("no icon added");
    // Each gesture's events are printed alone.
    const bool clicked = testsupport::clickTrayIcon(
        icon, {5, 3, 2}, [&] { return events.size(); },
        [&](qsizetype from) { return events.mid(from).join(u' '); }, &why);
    if (!clicked) return fail(why);
  }
  // The block has ended, so the control and form are gone while the watched backend is still
  // installed; the backend is cleared before it is released.
  std::fflush(stdout);
  shell::setNotifyIconBackend(nullptr);
  watched.reset();
  return 0;
}
