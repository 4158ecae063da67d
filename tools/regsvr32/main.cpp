// regsvr32 [/s] [/u] FILE: registers (or with /u unregisters) a control library. Without /s a
// message box tells the result (standard error, where there is no display); the exit status tells
// it either way.
#include <QApplication>
#include <cstdio>

#include "platform/forms/Interaction.h"
#include "tools/regsvr32/Desktop.h"
#include "tools/regsvr32/Registration.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  bool silent = false, unregister = false;
  QString file;
  regsvr32::Outcome outcome;
  if (!regsvr32::parseArguments(args, &silent, &unregister, &file)) {
    outcome = {regsvr32::kBadArguments,
               QStringLiteral("Usage: regsvr32 [/u] [/s] dllname\n/u - Unregister server\n/s - Silent; display no message boxes")};
  } else {
    outcome = regsvr32::registerLibrary(file, unregister);
  }
  if (silent) {
    if (outcome.result != regsvr32::kOk) std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
    return outcome.result;
  }
  auto toTerminal = [&] {
    std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
    return outcome.result;
  };
  if (!regsvr32::prepareDesktop()) return toTerminal();
  QApplication app(argc, argv);
  if (!regsvr32::desktopReached()) return toTerminal();
  forms::MsgBox(outcome.message, outcome.result == regsvr32::kOk ? forms::vbInformation : forms::vbExclamation,
                QStringLiteral("RegSvr32"));
  return outcome.result;
}
