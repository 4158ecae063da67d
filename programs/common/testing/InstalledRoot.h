#pragma once
// A root prepared by the suite's own setup, and the built programs run in it as processes.
#include <QProcessEnvironment>
#include <QStringList>

#include "platform/testsupport/TempRoot.h"

namespace common {

class InstalledRootTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override;  // runs `setup --root <root>`
  void TearDown() override;

  // What a program started here sees: this root, an empty answer script (every box takes its
  // default), a transcript, prints as PDFs in <root>/printed, the recording tray, no display.
  QProcessEnvironment programEnvironment() const;
  // Runs the suite's program `name` to its end: its exit code, -1 when it did not end in time.
  int runProgram(const QString& name, const QStringList& args, int timeoutMs = 60000);
  // The PDFs printed so far.
  QStringList printedPdfs() const;
  // What a command-line tool writes to standard output.
  static QByteArray toolOutput(const QString& program, const QStringList& args);
};

}  // namespace common
