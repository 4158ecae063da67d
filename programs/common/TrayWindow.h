#pragma once
// A main window that minimises into the notification area: minimising hides it (when it has a tray
// icon to come back through), and showing it again restores the last state that was not minimised.
#include <Qt>

class QWidget;

namespace common {

class TrayWindow {
 public:
  // From the window's changeEvent on a window-state change.
  void stateChanged(QWidget& window, bool hasTrayIcon);
  // Shows the window again as it was.
  void restore(QWidget& window) const;

 private:
  Qt::WindowStates saved_ = Qt::WindowNoState;
};

}  // namespace common
