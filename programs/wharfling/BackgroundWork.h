#pragma once
// One worker thread for the window's FTP calls, so the window keeps painting while a server is
// slow or silent. A job runs on the worker; its continuation runs afterwards on the window's
// thread, unless the work was stopped meanwhile.
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace wharfling {

class BackgroundWork {
 public:
  explicit BackgroundWork(QObject* receiver);
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // `job` must not touch widgets; `done` runs on the receiver's thread.
  void run(std::function<void()> job, std::function<void()> done);
  // Waits for the running job (callers first make it end soon, e.g. by closing its connection);
  // continuations not yet run are dropped, and later run() calls do nothing.
  void stop();

 private:
  QObject* receiver_;
  QThread thread_;
  QObject* context_ = nullptr;  // lives in thread_: jobs are queued to it
  std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace wharfling
