// Puts one icon into a real tray (trayer under Xvfb), clicks it with xdotool and prints the mouse
// messages its owner received, one line per gesture.
#include <QApplication>
#include <QSystemTrayIcon>
#include <cstdio>

#include "platform/shell/NotifyIcon.h"
#include "platform/shell/QtNotifyIconBackend.h"
#include "platform/testsupport/RealTray.h"

namespace {

struct Collector : shell::NotifyIconSink {
  std::vector<int> messages;
  void notifyIconMessage(int message) override { messages.push_back(message); }
};

// The reason goes to stdout, where the calling test shows it, and exit code 2 marks the failure.
int fail(const QString& why) {
  std::fprintf(stdout, "failed: %s\n", qPrintable(why));
  return 2;
}

// Only messages from index `from` onward are joined, so each gesture reports just what arrived
// after it began.
QString joined(const std::vector<int>& messages, qsizetype from) {
  QStringList parts;
  for (size_t i = static_cast<size_t>(from); i < messages.size(); ++i) parts << QString::number(messages[i]);
  return parts.join(' ');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  testsupport::TrayHost host;
  QString why;
  // Without a running tray host nothing can be clicked, so the probe stops here with the reason.
  if (!host.start(&why)) return fail(why);

  auto backend = std::make_shared<shell::QtNotifyIconBackend>();
  shell::setNotifyIconBackend(backend);
  Collector sink;
  shell::NOTIFYICONDATA record;
  record.hWnd = &sink;
  record.uID = 1;
  record.uFlags = shell::NIF_MESSAGE | shell::NIF_ICON | shell::NIF_TIP;
  // 512 is WM_MOUSEMOVE, the same callback message the unit tests use.
  record.uCallbackMessage = 512;
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  record.hIcon = QIcon(pixmap);
  record.szTip = "Probe";
  if (!shell::Shell_NotifyIcon(shell::NIM_ADD, record)) return fail("add");
  // The Qt backend's tray icon is looked up by the same owner and id so it can be handed to the
  // clicker.
  QSystemTrayIcon* icon = backend->trayIcon(&sink, 1);
  const bool clicked = testsupport::clickTrayIcon(
      icon, {4, 2, 2}, [&] { return static_cast<qsizetype>(sink.messages.size()); },
      [&](qsizetype from) { return joined(sink.messages, from); }, &why);
  if (!clicked) return fail(why);
  // The icon is removed and the backend released before main returns and the QApplication is
  // destroyed.
  shell::Shell_NotifyIcon(shell::NIM_DELETE, record);
  shell::setNotifyIconBackend(nullptr);
  backend.reset();
  return 0;
}
