/*
 * Holds the process's single notification-icon backend behind a mutex and creates it on first use.
 * Shell_NotifyIcon forwards every call to that backend. Tests can swap in their own backend with
 * setNotifyIconBackend.
 */
#include "platform/shell/NotifyIcon.h"

#include <QGuiApplication>
#include <QMutex>
#include <QSystemTrayIcon>

#include "platform/shell/QtNotifyIconBackend.h"
#include "platform/shell/RecordingNotifyIconBackend.h"

namespace shell {
namespace {
QMutex backendLock;
std::shared_ptr<NotifyIconBackend> current;

std::shared_ptr<NotifyIconBackend> chooseBackend() {
  // "record", in any letter case, forces the recording backend even when a tray exists.
  const bool forced = qEnvironmentVariable("TALLOWBY_TRAY").compare(QStringLiteral("record"), Qt::CaseInsensitive) == 0;
  // qobject_cast fails when there is no application or only a QCoreApplication, so the Qt tray
  // needs a GUI application.
  if (!forced && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      QSystemTrayIcon::isSystemTrayAvailable())
    return std::make_shared<QtNotifyIconBackend>();
  return std::make_shared<RecordingNotifyIconBackend>();
}
}  // namespace

QString shownTip(const NOTIFYICONDATA& data) {
  // A tip of "Ready" padded with blanks comes back as "Ready"; longer text is cut to 64 characters
  // before the blanks are dropped.
  QString tip = data.szTip.left(kTipLength);
  while (tip.endsWith(u' ')) tip.chop(1);
  return tip;
}

NotifyIconBackend& notifyIconBackend() {
  QMutexLocker lock(&backendLock);
  if (!current) current = chooseBackend();
  return *current;
}

std::shared_ptr<NotifyIconBackend> setNotifyIconBackend(std::shared_ptr<NotifyIconBackend> backend) {
  QMutexLocker lock(&backendLock);
  // The caller gets the old backend back; after a nullptr, the next notifyIconBackend call chooses
  // again.
  std::swap(current, backend);
  return backend;
}

bool Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data) {
  return notifyIconBackend().notify(message, data);
}

}  // namespace shell
