// setup [--root DIR] [--quiet]: installs the suite of this folder into the root folder.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "platform/base/RootFolder.h"
#include "tools/setup/Setup.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool quiet = false;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--quiet")) {
      quiet = true;
    } else if (args[i] == QLatin1String("--root") && i + 1 < args.size()) {
      // A relative DIR is made absolute against the current directory before setup runs.
      qputenv("TALLOWBY_ROOT", QDir(args[++i]).absolutePath().toLocal8Bit());
    } else {
      std::fprintf(stderr, "usage: setup [--root DIR] [--quiet]\n");
      return 2;
    }
  }
  // The suite is the folder holding this executable, whatever the current directory.
  const setup::Report report = setup::install(QCoreApplication::applicationDirPath());
  // Failure prints every line even with --quiet, so the cause is never hidden.
  if (!report.ok) {
    for (const QString& line : report.lines) std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fprintf(stderr, "Tallowby could not be set up in %s\n", qPrintable(base::rootFolder()));
    return 1;
  }
  if (!quiet) {
    for (const QString& line : report.lines) std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fprintf(stdout, "Tallowby is set up in %s\n", qPrintable(base::rootFolder()));
  }
  return 0;
}
