#pragma once
// Registers or unregisters a control library by calling its own entry point.
#include <QString>

namespace regsvr32 {

// Exit codes, as the system's registration program gives them.
enum Result : int { kOk = 0, kBadArguments = 1, kLoadFailed = 3, kNoEntryPoint = 4, kCallFailed = 5 };

struct Outcome {
  Result result = kOk;
  QString message;  // what the person is told
};

Outcome registerLibrary(const QString& file, bool unregister);

// Parses "[/s] [/u] FILE" (flags in any case, "-" or "/"); false when the arguments are unusable.
bool parseArguments(const QStringList& args, bool* silent, bool* unregister, QString* file);

}  // namespace regsvr32
