/*
 * Keeps two replaceable hooks, ending the program and running a modal dialog, in function-local
 * statics that default to forms::End and QDialog::exec. Each setter swaps in a new handler and
 * returns the previous one, so a caller such as a test can restore it afterwards.
 */
#include "programs/common/ProgramHooks.h"

#include <QDialog>

#include "platform/forms/Runtime.h"

namespace common {

namespace {
std::function<void(int)>& endHandler() {
  static std::function<void(int)> handler = [](int exitCode) { forms::End(exitCode); };
  return handler;
}

std::function<int(QDialog&)>& modalHandler() {
  static std::function<int(QDialog&)> handler = [](QDialog& form) { return form.exec(); };
  return handler;
}
}  // namespace

void EndProgram(int exitCode) { endHandler()(exitCode); }

std::function<void(int)> SetEndHandler(std::function<void(int)> handler) {
  // The current handler is moved out before the new one is assigned, so the previous handler is
  // returned intact.
  std::function<void(int)> previous = std::move(endHandler());
  endHandler() = std::move(handler);
  return previous;
}

int ShowModal(QDialog& form) { return modalHandler()(form); }

std::function<int(QDialog&)> SetModalHandler(std::function<int(QDialog&)> handler) {
  std::function<int(QDialog&)> previous = std::move(modalHandler());
  modalHandler() = std::move(handler);
  return previous;
}

}  // namespace common
