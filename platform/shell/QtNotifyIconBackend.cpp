/*
 * Shows each (owner, id) as its own QSystemTrayIcon and keeps the latest record beside it. notify
 * checks that the icon exists before changing anything. Qt's activated signal goes through
 * mouseMessagesFor, and the resulting messages are sent to the record's hWnd.
 */
#include "platform/shell/QtNotifyIconBackend.h"

#include <QCoreApplication>

#include "platform/shell/TrayMessages.h"

namespace shell {

QtNotifyIconBackend::~QtNotifyIconBackend() {
  // Past the application's end the tray is gone and the icons can no longer be taken down.
  if (!QCoreApplication::instance()) return;
  // A QPointer that Qt has already deleted reads as nullptr, and deleting nullptr does nothing.
  for (auto& [key, entry] : icons_) delete entry.icon.data();
}

QSystemTrayIcon* QtNotifyIconBackend::trayIcon(const NotifyIconSink* owner, uintptr_t id) const {
  const auto it = icons_.find(Key{owner, id});
  return it == icons_.end() ? nullptr : it->second.icon.data();
}

void QtNotifyIconBackend::apply(Entry& entry) {
  // Only flagged parts are pushed to Qt; an unflagged icon or tip keeps what the tray already
  // shows.
  if (entry.data.uFlags & NIF_ICON) entry.icon->setIcon(entry.data.hIcon);
  if (entry.data.uFlags & NIF_TIP) entry.icon->setToolTip(shownTip(entry.data));
}

bool QtNotifyIconBackend::notify(uint32_t message, const NOTIFYICONDATA& data) {
  const Key key{data.hWnd, data.uID};
  const auto it = icons_.find(key);
  switch (message) {
    case NIM_ADD: {
      if (it != icons_.end()) return false;
      Entry entry{data, new QSystemTrayIcon()};
      connect(entry.icon.data(), &QSystemTrayIcon::activated, this,
              [this, key](QSystemTrayIcon::ActivationReason reason) { activated(key, reason); });
      apply(entry);
      entry.icon->show();
      icons_.emplace(key, entry);
      return true;
    }
    case NIM_MODIFY:
      if (it == icons_.end()) return false;
      it->second.data = data;
      apply(it->second);
      return true;
    case NIM_DELETE:
      if (it == icons_.end()) return false;
      // The owner may delete its icon while handling one of its messages.
      it->second.icon->hide();
      // deleteLater, because this may run inside the icon's own activated signal.
      it->second.icon->deleteLater();
      icons_.erase(it);
      return true;
    default: return false;
  }
}

void QtNotifyIconBackend::activated(Key key, QSystemTrayIcon::ActivationReason reason) {
  for (int message : mouseMessagesFor(reason)) {
    // Looked up again for every message: a handler may have deleted the icon or cleared
    // NIF_MESSAGE.
    const auto it = icons_.find(key);
    if (it == icons_.end() || !it->second.data.hWnd || !(it->second.data.uFlags & NIF_MESSAGE)) return;
    it->second.data.hWnd->notifyIconMessage(message);
  }
}

}  // namespace shell
