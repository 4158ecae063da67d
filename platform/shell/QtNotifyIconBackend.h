#pragma once
// The desktop's tray through QSystemTrayIcon, one per (owner, id).
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <map>
#include <utility>

#include "platform/shell/NotifyIcon.h"

namespace shell {

class QtNotifyIconBackend : public QObject, public NotifyIconBackend {
  Q_OBJECT
 public:
  ~QtNotifyIconBackend() override;
  bool notify(uint32_t message, const NOTIFYICONDATA& data) override;

  // The Qt icon shown for (owner, id), or nullptr (tests look at its geometry).
  QSystemTrayIcon* trayIcon(const NotifyIconSink* owner, uintptr_t id) const;

 private:
  using Key = std::pair<const NotifyIconSink*, uintptr_t>;
  struct Entry {
    NOTIFYICONDATA data;
    QPointer<QSystemTrayIcon> icon;
  };
  void apply(Entry& entry);
  void activated(Key key, QSystemTrayIcon::ActivationReason reason);

  std::map<Key, Entry> icons_;
};

}  // namespace shell
