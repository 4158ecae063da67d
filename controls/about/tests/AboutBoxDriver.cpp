/*
 * Installs an application-wide event filter that spots the first shown QDialog named frmAbout,
 * starts the deadline and queues the test's action on that dialog; the filter never consumes an
 * event. At the deadline the timer only hides a box that is still visible, and records the
 * timeout.
 */
#include "controls/about/tests/AboutBoxDriver.h"

#include <QApplication>
#include <QEvent>

AboutBoxDriver::AboutBoxDriver(std::function<void(QDialog&)> action, int deadlineMs) : action_(std::move(action)) {
  deadline_.setSingleShot(true);
  deadline_.setInterval(deadlineMs);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    if (box_ && box_->isVisible()) {
      timedOut_ = true;
      box_->hide();
    }
  });
  qApp->installEventFilter(this);
}

AboutBoxDriver::~AboutBoxDriver() { qApp->removeEventFilter(this); }

bool AboutBoxDriver::eventFilter(QObject* watched, QEvent* event) {
  // Only the first show counts; later shows are ignored.
  if (event->type() == QEvent::Show && !shown_ && watched->objectName() == QLatin1String("frmAbout")) {
    if (auto* box = qobject_cast<QDialog*>(watched)) {
      shown_ = true;
      box_ = box;
      deadline_.start();
      // Queued from the show itself, so it runs in the box's own modal loop.
      QTimer::singleShot(0, this, [this] {
        if (box_) action_(*box_);
      });
    }
  }
  return false;
}
