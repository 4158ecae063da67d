// Setup into a fresh root, as `./tallowby run` does it, and again.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

class SetupTest : public testsupport::TempRootTest {
 protected:
  int runSetup() {
    QProcess p;
    p.start(SETUP_TOOL, {"--root", root() + "/installed", "--quiet"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QByteArray(), p.readAllStandardError());
    return p.exitCode();
  }
  // Everything the root holds, with contents, and the installation entries.
  QString snapshot() {
    QString out;
    QDirIterator it(root() + "/installed/windows", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo f(it.next());
      out += f.filePath() + " " + QString::number(f.lastModified().toMSecsSinceEpoch()) + "\n";
    }
    qputenv("TALLOWBY_ROOT", (root() + "/installed").toUtf8());
    winreg::HKEY k = 0;
    if (winreg::RegOpenKeyEx(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", 0, 1, &k) == 0) {
      for (uint32_t i = 0;; ++i) {
        QString name;
        uint32_t length = 300;
        if (winreg::RegEnumValue(k, i, &name, &length, nullptr, nullptr, nullptr) != 0) break;
        out += name + "=" + winreg::readString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", name) + "\n";
      }
      winreg::RegCloseKey(k);
    }
    winreg::closeHives();
    qputenv("TALLOWBY_ROOT", root().toUtf8());
    return out;
  }
};

TEST_F(SetupTest, InstallsRegistersAndIsIdempotent) {
  ASSERT_EQ(0, runSetup());
  const QString suite = QFileInfo(SETUP_TOOL).absolutePath();
  EXPECT_TRUE(QFileInfo::exists(root() + "/installed/windows/system/keybarn3.ocx"));
  qputenv("TALLOWBY_ROOT", (root() + "/installed").toUtf8());
  EXPECT_EQ(root() + "/installed/windows/system/keybarn3.ocx",
            winreg::readString(winreg::HKEY_CLASSES_ROOT,
                               "CLSID\\" + winreg::readString(winreg::HKEY_CLASSES_ROOT, "Reg_Edit.Reg\\CLSID", "") +
                                   "\\InprocServer32",
                               ""));
  EXPECT_EQ(suite + "/Shared/", winreg::readString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Shared"));
  winreg::closeHives();
  qputenv("TALLOWBY_ROOT", root().toUtf8());

  const QString before = snapshot();
  ASSERT_EQ(0, runSetup());
  EXPECT_EQ(before, snapshot()) << "a second run changes nothing";
}

}  // namespace
