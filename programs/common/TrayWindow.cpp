#include "programs/common/TrayWindow.h"

#include <QWidget>

namespace common {

void TrayWindow::stateChanged(QWidget& window, bool hasTrayIcon) {
  // Only the tray icon brings a hidden window back: without one, stay minimised.
  if (window.isMinimized() && hasTrayIcon)
    window.hide();
  else
    saved_ = window.windowState();
}

void TrayWindow::restore(QWidget& window) const {
  window.show();
  window.setWindowState(saved_ & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
}

}  // namespace common
