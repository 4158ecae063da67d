#pragma once
// A tray that only remembers: each call with a copy of its record, the icons now shown, and a way
// to play mouse messages or Qt activations back to an icon's owner.
#include <QSystemTrayIcon>
#include <map>
#include <utility>
#include <vector>

#include "platform/shell/NotifyIcon.h"

namespace shell {

class RecordingNotifyIconBackend : public NotifyIconBackend {
 public:
  struct Call {
    uint32_t message;
    NOTIFYICONDATA data;
    bool result;
  };

  bool notify(uint32_t message, const NOTIFYICONDATA& data) override;

  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // The icon shown for (owner, id), or nullptr.
  const NOTIFYICONDATA* icon(const NotifyIconSink* owner, uintptr_t id) const;
  size_t iconCount() const { return icons_.size(); }

  // Sends a mouse message to the owner of a shown icon; false when there is no such icon.
  bool inject(const NotifyIconSink* owner, uintptr_t id, int mouseMessage);
  // Sends the messages Qt's activation turns into.
  bool injectActivation(const NotifyIconSink* owner, uintptr_t id, QSystemTrayIcon::ActivationReason reason);

 private:
  using Key = std::pair<const NotifyIconSink*, uintptr_t>;
  std::vector<Call> calls_;
  std::map<Key, NOTIFYICONDATA> icons_;
};

}  // namespace shell
