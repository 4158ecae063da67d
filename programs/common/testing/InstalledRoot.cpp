/*
 * Gives tests a fresh root installed by the suite's own setup program, and runs the built programs
 * in it as child processes. SetUp chains to TempRootTest, closes the registry hives, runs setup
 * with a 60-second limit and creates an empty script file. Every program start then uses
 * programEnvironment, which points the program at this root's files and at the offscreen platform.
 */
#include "programs/common/testing/InstalledRoot.h"

#include <QDir>
#include <QProcess>

#include "platform/registry/Registry.h"

namespace common {

void InstalledRootTest::SetUp() {
  TempRootTest::SetUp();
  // The hives are closed before the setup process runs and again in TearDown, on both sides of the
  // test's registry use.
  winreg::closeHives();
  QProcess setup;
  setup.start(testsupport::suiteFile(QStringLiteral("setup")), {QStringLiteral("--root"), root(), QStringLiteral("--quiet")});
  ASSERT_TRUE(setup.waitForFinished(60000));
  ASSERT_EQ(0, setup.exitCode()) << setup.readAllStandardError().toStdString();
  writeFile(QStringLiteral("script.txt"), "");
}

void InstalledRootTest::TearDown() {
  winreg::closeHives();
  TempRootTest::TearDown();
}

QProcessEnvironment InstalledRootTest::programEnvironment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLOWBY_ROOT"), root());
  env.insert(QStringLiteral("TALLOWBY_SCRIPT"), root() + QStringLiteral("/script.txt"));
  env.insert(QStringLiteral("TALLOWBY_TRANSCRIPT"), root() + QStringLiteral("/transcript.txt"));
  env.insert(QStringLiteral("TALLOWBY_PRINT_DIR"), root() + QStringLiteral("/printed"));
  env.insert(QStringLiteral("TALLOWBY_TRAY"), QStringLiteral("record"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

int InstalledRootTest::runProgram(const QString& name, const QStringList& args, int timeoutMs) {
  QProcess program;
  program.setProcessEnvironment(programEnvironment());
  program.start(testsupport::suiteFile(name), args);
  // On a timeout the process is killed and waited for before -1 is returned, so the child does not
  // outlive the call.
  if (!program.waitForFinished(timeoutMs)) {
    program.kill();
    program.waitForFinished();
    return -1;
  }
  return program.exitCode();
}

QStringList InstalledRootTest::printedPdfs() const {
  // Only *.pdf files are listed, as names without a path; a missing folder gives an empty list.
  return QDir(root() + QStringLiteral("/printed")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

QByteArray InstalledRootTest::toolOutput(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // The outcome of the 30-second wait is not checked: a tool that runs longer gives whatever
  // output had been read by then.
  p.waitForFinished(30000);
  return p.readAllStandardOutput();
}

}  // namespace common
