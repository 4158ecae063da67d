/*
 * Runs jobs one after another on a single named worker thread, then hands each continuation back
 * to the receiver's thread. The constructor moves a context object onto the started thread, and
 * run queues closures to that object. Each closure, once its job is done, queues the continuation
 * to the receiver. A shared stopped flag is checked before queuing, before the job and before the
 * continuation. stop sets the flag, then quits and joins the thread; the thread's finished signal
 * deletes the context object.
 */
#include "programs/wharfling/BackgroundWork.h"

namespace wharfling {

BackgroundWork::BackgroundWork(QObject* receiver) : receiver_(receiver) {
  thread_.setObjectName(QStringLiteral("FTP work"));
  context_ = new QObject;
  context_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
  thread_.start();
}

BackgroundWork::~BackgroundWork() { stop(); }

void BackgroundWork::run(std::function<void()> job, std::function<void()> done) {
  if (*stopped_) return;
  QObject* receiver = receiver_;
  // The closures hold their own copy of the shared flag, so they can still read it after this
  // object is gone.
  auto stopped = stopped_;
  QMetaObject::invokeMethod(
      context_,
      [job = std::move(job), done = std::move(done), receiver, stopped]() mutable {
        if (*stopped) return;
        job();
        QMetaObject::invokeMethod(
            receiver,
            [done = std::move(done), stopped]() {
              if (!*stopped) done();
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void BackgroundWork::stop() {
  *stopped_ = true;
  if (!thread_.isRunning()) return;
  thread_.quit();
  thread_.wait();
}

}  // namespace wharfling
