#include "programs/ferrystow/forms/ProgressDisplay.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>

namespace ferrystow {

ProgressDisplay::ProgressDisplay(QListWidget* list, QProgressBar* bar, QObject* parent)
    : QObject(parent), list_(list), bar_(bar) {
  flushTimer_.setInterval(kIntervalMs);
  connect(&flushTimer_, &QTimer::timeout, this, &ProgressDisplay::show);
}

void ProgressDisplay::start(bool percent) {
  queued_.clear();
  list_->clear();
  percent_ = -1;
  bar_->setRange(0, percent ? 100 : 0);
  bar_->setValue(0);
  updates_ = 0;
  running_ = true;
  sinceUpdate_.start();
  flushTimer_.start();
}

void ProgressDisplay::addLine(const QString& line) {
  queued_ << line;
  poll();
}

void ProgressDisplay::setPercent(int percent) {
  percent_ = percent;
  poll();
}

void ProgressDisplay::finish(int percent) {
  flushTimer_.stop();
  running_ = false;
  show();
  bar_->setRange(0, 100);
  bar_->setValue(percent);
}

// Called from inside the library: a clock read, and an update only when one is due.
void ProgressDisplay::poll() {
  if (!running_ || sinceUpdate_.elapsed() < kIntervalMs) return;
  show();
  ++updates_;
  // The one place a run lets the window paint and take input; the wizard refuses commands
  // while it runs.
  QCoreApplication::processEvents();
  sinceUpdate_.restart();
}

void ProgressDisplay::show() {
  if (!queued_.isEmpty()) {
    list_->addItems(queued_);
    queued_.clear();
    list_->scrollToBottom();
  }
  if (percent_ >= 0 && bar_->maximum() > 0) bar_->setValue(percent_);
}

}  // namespace ferrystow
