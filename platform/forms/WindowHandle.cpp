/*
 * Gives each top-level window a lasting integer handle and finds windows by it. hWnd stores the
 * number as a dynamic property on the window, so asking again returns the same number, and records
 * the window in a process-wide table of QPointers. windowFromHandle reads that table: a destroyed
 * window's entry reads as null and is removed. One mutex guards the counter, the table and the
 * property access.
 */
#include "platform/forms/WindowHandle.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace forms {
namespace {

constexpr char kHandleProperty[] = "_tallowby_hWnd";

QMutex handlesLock;
int32_t lastHandle = 0;

QHash<int32_t, QPointer<QWidget>>& windows() {
  static QHash<int32_t, QPointer<QWidget>> map;
  return map;
}

}  // namespace

int32_t hWnd(QWidget* widget) {
  if (!widget) return 0;
  // Any child widget maps to its top-level window, so a button and its form share one handle.
  QWidget* window = widget->window();
  QMutexLocker lock(&handlesLock);
  const QVariant known = window->property(kHandleProperty);
  if (known.isValid()) return known.toInt();
  // Even numbers from 0x10000, as window handles look; a destroyed window's number stays retired.
  const int32_t handle = 0x10000 + 2 * ++lastHandle;
  window->setProperty(kHandleProperty, handle);
  windows().insert(handle, window);
  return handle;
}

QWidget* windowFromHandle(int32_t handle) {
  if (handle == 0) return nullptr;
  QMutexLocker lock(&handlesLock);
  auto& map = windows();
  const auto it = map.find(handle);
  if (it == map.end()) return nullptr;
  // The QPointer has gone null because the window was destroyed; its number is not handed out
  // again because the counter only grows.
  if (it->isNull()) {
    map.erase(it);
    return nullptr;
  }
  return it->data();
}

}  // namespace forms
