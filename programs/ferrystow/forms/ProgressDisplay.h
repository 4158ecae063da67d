#pragma once
// The run's progress on the processing page. The archive callbacks only queue their lines and
// percentage; the window takes the queue, paints and answers input at a steady rate, never once
// per file, so a tree of thousands of small files costs the run no more than a few repaints.
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QListWidget;
class QProgressBar;

namespace ferrystow {

class ProgressDisplay : public QObject {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 50;

  ProgressDisplay(QListWidget* list, QProgressBar* bar, QObject* parent = nullptr);

  // Empties the list; `percent` false shows a busy bar (no share known).
  void start(bool percent);
  // From the callbacks: queued, shown at the next update.
  void addLine(const QString& line);
  void setPercent(int percent);
  // Shows everything queued; the bar shows `percent` from now on.
  void finish(int percent);

  // How often the window was updated during the last run (tests).
  int updates() const { return updates_; }

 private:
  void poll();
  void show();

  QListWidget* list_;
  QProgressBar* bar_;
  QStringList queued_;
  int percent_ = -1;
  bool running_ = false;
  int updates_ = 0;
  QElapsedTimer sinceUpdate_;
  // Shows queued lines whenever the event loop runs anyway (a password box open mid-run).
  QTimer flushTimer_;
};

}  // namespace ferrystow
