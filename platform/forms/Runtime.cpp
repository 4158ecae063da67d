/*
 * Converts between twips and screen pixels with the primary screen's logical DPI, and provides
 * DoEvents and End. End copies and runs the hooks registered through onEnd, then exits the process
 * at once.
 */
#include "platform/forms/Runtime.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <vector>

namespace forms {
namespace {

double dpi(Qt::Orientation direction) {
  // Without a QGuiApplication there is no screen, and 96 dpi is assumed.
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (!screen) return 96.0;
  return direction == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

QMutex hooksLock;
std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> list;
  return list;
}

}  // namespace

int twipsToPixels(double twips, Qt::Orientation direction) {
  // 1440 twips at 96 dpi is 96 px; lround rounds to the nearest pixel.
  return static_cast<int>(std::lround(twips * dpi(direction) / 1440.0));
}

double pixelsToTwips(int pixels, Qt::Orientation direction) { return pixels * 1440.0 / dpi(direction); }

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void onEnd(std::function<void()> hook) {
  QMutexLocker lock(&hooksLock);
  hooks().push_back(std::move(hook));
}

void End(int exitCode) {
  std::fflush(nullptr);
  std::vector<std::function<void()>> toRun;
  {
    QMutexLocker lock(&hooksLock);
    // The hooks are copied under the lock and run outside it, so a hook that calls onEnd does not
    // deadlock.
    toRun = hooks();
  }
  for (auto& hook : toRun) hook();
  std::fflush(nullptr);
  // _exit skips atexit handlers and static destructors, which is why stdio is flushed both before
  // and after the hooks.
  _exit(exitCode);
}

}  // namespace forms
