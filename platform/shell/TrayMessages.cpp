/*
 * Turns each tray activation Qt reports into the button-down and button-up messages the shell
 * would send, in the shell's order.
 */
#include "platform/shell/TrayMessages.h"

namespace shell {

std::vector<int> mouseMessagesFor(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case QSystemTrayIcon::DoubleClick: return {WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    case QSystemTrayIcon::Context: return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case QSystemTrayIcon::MiddleClick: return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    case QSystemTrayIcon::Unknown: break;
  }
  // Unknown activations and any other reason give an empty list, so nothing is delivered.
  return {};
}

}  // namespace shell
