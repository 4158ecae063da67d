#pragma once
// The notification-area icon: the shell's icon record and its add/modify/delete call, over a
// process-wide backend (the desktop's tray through Qt, or a recording one for tests and unattended
// runs). Mouse messages for an icon go to its record's hWnd as the shell's numbers: 512 move,
// 513/514 left down/up, 515 left double, 516/517 right down/up, 519/520 middle down/up.
#include <QIcon>
#include <QString>
#include <cstdint>
#include <memory>

namespace shell {

// What the shell calls back: the window that owns an icon.
class NotifyIconSink {
 public:
  virtual ~NotifyIconSink() = default;
  virtual void notifyIconMessage(int message) = 0;
};

constexpr uint32_t NIM_ADD = 0;
constexpr uint32_t NIM_MODIFY = 1;
constexpr uint32_t NIM_DELETE = 2;
constexpr uint32_t NIF_MESSAGE = 1;
constexpr uint32_t NIF_ICON = 2;
constexpr uint32_t NIF_TIP = 4;
constexpr int kTipLength = 64;

struct NOTIFYICONDATA {
  uint32_t cbSize = 88;
  NotifyIconSink* hWnd = nullptr;  // receives the mouse messages; with uID it names the icon
  uintptr_t uID = 0;
  uint32_t uFlags = 0;
  uint32_t uCallbackMessage = 0;
  QIcon hIcon;
  QString szTip;  // at most kTipLength characters are used
};

// The tip as the tray shows it: cut to kTipLength characters, the record's blank padding dropped.
QString shownTip(const NOTIFYICONDATA& data);

class NotifyIconBackend {
 public:
  virtual ~NotifyIconBackend() = default;
  // As the shell: adding an icon that exists, or changing/deleting one that does not, fails.
  virtual bool notify(uint32_t message, const NOTIFYICONDATA& data) = 0;
};

// Adds, changes or removes an icon through the process's backend.
bool Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data);

// The process's backend: chosen on first use unless set — recording when TALLOWBY_TRAY=record or
// no tray is available, else the desktop's tray.
NotifyIconBackend& notifyIconBackend();
// Replaces the backend (nullptr goes back to choosing on next use); returns the previous one.
std::shared_ptr<NotifyIconBackend> setNotifyIconBackend(std::shared_ptr<NotifyIconBackend> backend);

}  // namespace shell
