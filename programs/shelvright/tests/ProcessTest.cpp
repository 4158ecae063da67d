// The built program in a root prepared by setup: installed under its name, and started for real.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "platform/registry/Registry.h"
#include "programs/common/testing/InstalledRoot.h"

namespace {

// Uses the shared installed-root fixture unchanged, which provides the program's environment.
class ShelvrightProcess : public common::InstalledRootTest {};

TEST_F(ShelvrightProcess, SetupInstallsItAndItRecordsWhereItRuns) {
  // The canonical path is compared with the install location that setup recorded.
  const QString program = QFileInfo(testsupport::suiteFile("Shelvright")).canonicalFilePath();
  EXPECT_EQ(program, QFileInfo(winreg::readString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc",
                                                  "Shelvright")).canonicalFilePath());

  QProcess shelvright;
  shelvright.setProcessEnvironment(programEnvironment());
  shelvright.start(program, {});
  ASSERT_TRUE(shelvright.waitForStarted(30000));
  const QString key = "Software\\Tallowby\\Shelvright";
  // The settings key is polled because Source_fol appears only once the main window has stored its
  // folders.
  const bool started = QTest::qWaitFor(
      [&] { return !winreg::readString(winreg::HKEY_LOCAL_MACHINE, key, "Source_fol").isEmpty(); }, 30000);
  EXPECT_TRUE(started) << "the main window stored its folders";
  EXPECT_EQ(QFileInfo(program).absolutePath(), winreg::readString(winreg::HKEY_LOCAL_MACHINE, key, "EXELoc"));
  EXPECT_EQ("Shelvright", winreg::readString(winreg::HKEY_LOCAL_MACHINE, key, "EXEname"));
  // The source folder defaults to the program's own folder, stored with a trailing "/".
  EXPECT_EQ(QFileInfo(program).absolutePath() + "/",
            winreg::readString(winreg::HKEY_LOCAL_MACHINE, key, "Source_fol"));
  EXPECT_EQ(QProcess::Running, shelvright.state());
  // Nothing closes the program by itself, so the test kills it and waits for the process to
  // finish.
  shelvright.kill();
  shelvright.waitForFinished(10000);
}

}  // namespace
