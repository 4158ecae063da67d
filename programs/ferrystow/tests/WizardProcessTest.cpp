// The built wizard as a process in a root prepared by setup: started with an archive on its command
// line it opens on the restore folder page with the archive filled in, and restores it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/registry/Registry.h"
#include "programs/common/testing/InstalledRoot.h"

namespace {

class WizardProcess : public common::InstalledRootTest {
 protected:
  QString setting(const QString& name) {
    return winreg::readString(winreg::HKEY_CURRENT_USER, "Software\\Tallowby\\Ferrystow", name, "<missing>");
  }
};

TEST_F(WizardProcess, ArchiveOnTheCommandLineIsRestoredThroughTheFolderPage) {
  if (QStandardPaths::findExecutable("xvfb-run").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  writeFile("src/a.txt", "alpha\n");
  writeFile("src/sub/deep/c.bin", QByteArray(5000, 'c'));
  const QString archive = root() + "/peer backup.qzb";
  QProcess zip;
  zip.setWorkingDirectory(root() + "/src");
  zip.start("zip", {"-rq", archive, "."});
  ASSERT_TRUE(zip.waitForFinished(30000));
  ASSERT_EQ(0, zip.exitCode());
  writeFile("script.txt", "ok\n");
  const QString folder = root() + "/restored";

  QProcess run;
  // On a display of its own: the script drives it with real clicks and keys.
  QProcessEnvironment env = programEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  run.setProcessEnvironment(env);
  run.start("xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", "sh", TALLOWBY_TEST_DATA "/restore-from-command-line.sh",
                         testsupport::suiteFile("Ferrystow"), archive, folder, folder + "/sub/deep/c.bin"});
  ASSERT_TRUE(run.waitForFinished(90000));
  ASSERT_EQ(0, run.exitCode()) << run.readAllStandardError().toStdString();

  // Next on the folder page asked for the folder: the wizard had opened there.
  const QString transcript = QString::fromUtf8(testsupport::readFile(root() + "/transcript.txt"));
  EXPECT_TRUE(transcript.contains("msgbox\tFerrystow\tPlease select a folder\t1\tscript")) << transcript.toStdString();
  EXPECT_EQ("alpha\n", testsupport::readFile(folder + "/a.txt"));
  EXPECT_EQ(QByteArray(5000, 'c'), testsupport::readFile(folder + "/sub/deep/c.bin"));
  EXPECT_EQ("1", setting("Mode"));
  EXPECT_EQ("Ferrystow", setting("EXEname"));
  EXPECT_EQ("False", setting("FirstRun"));
}

}  // namespace
