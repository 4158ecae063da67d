#pragma once
// Acts on the about box once it is on screen, from inside its modal loop. A box still open at the
// deadline is hidden, so a broken test fails instead of hanging in exec().
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

class AboutBoxDriver : public QObject {
 public:
  explicit AboutBoxDriver(std::function<void(QDialog&)> action, int deadlineMs = 10000);
  ~AboutBoxDriver() override;

  bool shown() const { return shown_; }
  bool timedOut() const { return timedOut_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(QDialog&)> action_;
  QPointer<QDialog> box_;
  QTimer deadline_;
  bool shown_ = false;
  bool timedOut_ = false;
};
