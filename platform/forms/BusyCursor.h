#pragma once
// Held while long work runs: the wait cursor over every window of the program (an override cursor,
// which the prompts' PromptCursor lifts while a person answers).
#include <QGuiApplication>

namespace forms {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace forms
