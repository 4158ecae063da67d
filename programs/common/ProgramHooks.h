#pragma once
// What a program does at its end and when it shows a modal form, in one place so that tests can
// stand in for both: Exit ends the process at once (forms::End) and a modal form runs exec().
#include <functional>

class QDialog;

namespace common {

void EndProgram(int exitCode = 0);
std::function<void(int)> SetEndHandler(std::function<void(int)> handler);

int ShowModal(QDialog& form);
std::function<int(QDialog&)> SetModalHandler(std::function<int(QDialog&)> handler);

}  // namespace common
