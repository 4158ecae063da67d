#pragma once
// Installs the suite found in a program folder into the current root folder: the control libraries
// go to the system folder and are registered there, the installation entries and the shared folder
// are written. Running it again changes nothing.
#include <QString>
#include <QStringList>

namespace setup {

struct Report {
  bool ok = true;
  QStringList lines;  // what was done, or why it failed
};

// `suiteFolder` holds the executables, the *.ocx libraries and programs.list ("Name=exe" lines).
Report install(const QString& suiteFolder);

}  // namespace setup
