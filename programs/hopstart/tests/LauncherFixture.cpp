/*
 * Runs the launcher's form inside the test process. SetUp closes the registry hives, registers the
 * launcher's app info and the registry control, makes a fresh scripted seam, clears the recorded
 * shell requests and writes a stale own entry. start then builds an argv, hands it to the command
 * line and shows a new frmMain whose end callback only counts into ends_, which waitForEnd polls.
 * writeEntry and entry read and write values under the InstLoc key of HKEY_LOCAL_MACHINE.
 */
#include "programs/hopstart/tests/LauncherFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "platform/shell/ShellExecute.h"

namespace {
const QString kInstLoc = QStringLiteral("Software\\Tallowby\\InstLoc");
}

// The condition is checked before the deadline, so one that already holds returns true even with a
// zero timeout. QTest::qWait processes events between checks, which lets the form's timers and
// queued work run.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

void LauncherFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  forms::App::registerInfo({QStringLiteral("hopstart"), QStringLiteral("ZUB App Runner"),
                            QStringLiteral("ZUB App Runner"), 3, 1, 0});
  QString why;
  // A failed ASSERT in a void SetUp returns from SetUp at once, so the later steps are skipped and
  // the test is failed.
  ASSERT_TRUE(testsupport::registerSuiteControls({QStringLiteral("keybarn3.ocx")}, &why)) << qPrintable(why);
  script_ = std::make_unique<forms::ScriptedInteraction>();
  shell::clearRecordedShellRequests();
  // A stale own entry from an earlier place: every start rewrites it.
  writeEntry(QStringLiteral("hopstart"), QStringLiteral("/old/place/hopstart"));
}

void LauncherFixture::TearDown() {
  // Objects are destroyed in the reverse of the order they were made: the form from start, then
  // the scripted seam from SetUp.
  form_.reset();
  script_.reset();
  winreg::closeHives();
  TempRootTest::TearDown();
}

hopstart::frmMain& LauncherFixture::start(const QStringList& args) {
  // The program name goes first, so `args` become argv[1..].
  std::vector<QByteArray> storage{QByteArrayLiteral("hopstart")};
  for (const QString& a : args) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  // A non-const reference is needed because only the non-const QByteArray::data() yields the char*
  // that argv holds.
  for (QByteArray& a : storage) argv.push_back(a.data());
  forms::App::setCommandLine(static_cast<int>(argv.size()), argv.data());
  // The callback stands in for ending the program, so each end is counted in ends_ and the test
  // keeps running.
  form_ = std::make_unique<hopstart::frmMain>([this] { ++ends_; });
  form_->show();
  return *form_;
}

bool LauncherFixture::waitForEnd() { return waitUntil([this] { return ends_ > 0; }, 10000); }

void LauncherFixture::writeEntry(const QString& name, const QString& path) {
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_LOCAL_MACHINE, kInstLoc, name, path));
}

QString LauncherFixture::entry(const QString& name) {
  // The "<missing>" default lets a check tell an absent value apart from an empty one.
  return winreg::readString(winreg::HKEY_LOCAL_MACHINE, kInstLoc, name, QStringLiteral("<missing>"));
}

QString LauncherFixture::ownEntry() { return forms::App::Path() + u'/' + forms::App::EXEName(); }

QString LauncherFixture::writeProgram(const QString& relative, const QString& marker) {
  const QString file = writeFile(relative, QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(marker).toUtf8());
  // Only the owner gets read, write and execute, and the execute bit is what lets the script be
  // started as a program.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return file;
}
