#pragma once
// Qt reports tray activations, not button presses; the shell's callers expect its mouse messages.
#include <QSystemTrayIcon>
#include <vector>

namespace shell {

constexpr int WM_MOUSEMOVE = 0x200;
constexpr int WM_LBUTTONDOWN = 0x201;
constexpr int WM_LBUTTONUP = 0x202;
constexpr int WM_LBUTTONDBLCLK = 0x203;
constexpr int WM_RBUTTONDOWN = 0x204;
constexpr int WM_RBUTTONUP = 0x205;
constexpr int WM_RBUTTONDBLCLK = 0x206;
constexpr int WM_MBUTTONDOWN = 0x207;
constexpr int WM_MBUTTONUP = 0x208;

// The messages the shell would send for one activation, in its order. Qt reports a double click
// as Trigger then DoubleClick, so a double click becomes down, up, double, up.
std::vector<int> mouseMessagesFor(QSystemTrayIcon::ActivationReason reason);

}  // namespace shell
