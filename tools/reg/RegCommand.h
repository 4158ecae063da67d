#pragma once
// The command-line registry tool: query, add and delete values.
//   reg query  KEY [/v NAME | /ve]
//   reg add    KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
//   reg delete KEY [/v NAME | /ve | /va] [/f]
// KEY starts with a root: HKLM, HKCU, HKCR, HKU or their long names.
#include <QString>
#include <QStringList>

namespace regtool {

struct Result {
  int exitCode = 0;
  QString out;  // standard output
  QString err;  // standard error
};

Result run(const QStringList& args);

}  // namespace regtool
