/*
 * Stands in for the tray by keeping a map of shown icons and a list of every call. It follows the
 * shell's rules on which calls succeed. inject and injectActivation hand mouse messages to an
 * icon's owner, the same way the Qt backend does after an activation.
 */
#include "platform/shell/RecordingNotifyIconBackend.h"

#include "platform/shell/TrayMessages.h"

namespace shell {

bool RecordingNotifyIconBackend::notify(uint32_t message, const NOTIFYICONDATA& data) {
  const Key key{data.hWnd, data.uID};
  // Worked out once, before the switch, so each case tests the state from before this call.
  const bool known = icons_.count(key) != 0;
  bool result = false;
  switch (message) {
    case NIM_ADD:
      result = !known;
      // A duplicate add leaves the stored record unchanged and returns false.
      if (result) icons_[key] = data;
      break;
    case NIM_MODIFY:
      result = known;
      if (result) icons_[key] = data;
      break;
    case NIM_DELETE:
      result = known;
      // Erasing a key that is not there does nothing.
      icons_.erase(key);
      break;
    default: break;
  }
  // Every call is logged with its result, including failed calls and unknown message numbers.
  calls_.push_back(Call{message, data, result});
  return result;
}

const NOTIFYICONDATA* RecordingNotifyIconBackend::icon(const NotifyIconSink* owner, uintptr_t id) const {
  const auto it = icons_.find(Key{owner, id});
  return it == icons_.end() ? nullptr : &it->second;
}

bool RecordingNotifyIconBackend::inject(const NotifyIconSink* owner, uintptr_t id, int mouseMessage) {
  const NOTIFYICONDATA* shown = icon(owner, id);
  // Nothing is sent unless the icon exists, has an owner and carries NIF_MESSAGE.
  if (!shown || !shown->hWnd || !(shown->uFlags & NIF_MESSAGE)) return false;
  shown->hWnd->notifyIconMessage(mouseMessage);
  return true;
}

bool RecordingNotifyIconBackend::injectActivation(const NotifyIconSink* owner, uintptr_t id,
                                                  QSystemTrayIcon::ActivationReason reason) {
  // The owner may remove its icon while it handles a message: look it up again each time.
  for (int message : mouseMessagesFor(reason))
    if (!inject(owner, id, message)) return false;
  return true;
}

}  // namespace shell
