// Setup into a fresh root, as `./tallowby run` does it, and again.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "platform/registry/Registry.h"
#include "platform/testsupport/ReadOnlyAccess.h"
#include "platform/testsupport/TempRoot.h"

namespace {

class SetupTest : public testsupport::TempRootTest {
 protected:
  // Runs the tool built in the tree, so its own folder is the suite; it is quiet, so only standard
  // error is checked, and it must stay empty.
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
      // Each file's modification time is recorded, so a second run that rewrote a file with
      // unchanged content would still alter the snapshot.
      out += f.filePath() + " " + QString::number(f.lastModified().toMSecsSinceEpoch()) + "\n";
    }
    // The installation entries are read with TALLOWBY_ROOT pointing at the installed root; after
    // the hives are closed it is set back to the test root.
    qputenv("TALLOWBY_ROOT", (root() + "/installed").toUtf8());
    winreg::HKEY k = 0;
    if (winreg::RegOpenKeyEx(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", 0, 1, &k) == 0) {
      // Values are listed by index until RegEnumValue returns nonzero at the end of the list.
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
  // The library must be registered at its copy in the system folder, not at the suite's file it
  // was copied from.
  EXPECT_EQ(root() + "/installed/windows/system/keybarn3.ocx",
            winreg::readString(winreg::HKEY_CLASSES_ROOT,
                               "CLSID\\" + winreg::readString(winreg::HKEY_CLASSES_ROOT, "Reg_Edit.Reg\\CLSID", "") +
                                   "\\InprocServer32",
                               ""));
  // The shared folder is recorded with a trailing slash.
  EXPECT_EQ(suite + "/Shared/", winreg::readString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Shared"));
  winreg::closeHives();
  qputenv("TALLOWBY_ROOT", root().toUtf8());

  const QString before = snapshot();
  ASSERT_EQ(0, runSetup());
  // Same file times and same entries mean nothing was copied or written again.
  EXPECT_EQ(before, snapshot()) << "a second run changes nothing";
}

// A program folder of its own for a test: the setup tool, the control libraries, the program list and
// the shared folder, as the build lays them out.
QString copySuite(const QString& to, bool withShared) {
  const QString suite = QFileInfo(SETUP_TOOL).absolutePath();
  QDir().mkpath(to);
  // The setup tool is copied too, so that it takes this new folder as its suite; an empty result
  // means a copy failed.
  QStringList names = QDir(suite).entryList({"*.ocx"}, QDir::Files);
  names << "setup" << "programs.list";
  for (const QString& name : names) {
    if (!QFile::copy(suite + "/" + name, to + "/" + name)) return {};
  }
  if (withShared) {
    QDir().mkpath(to + "/Shared");
    QFile::copy(suite + "/Shared/zub3help.chm", to + "/Shared/zub3help.chm");
  }
  return to + "/setup";
}

// Names, sizes and times of everything below a folder.
QString listing(const QString& folder) {
  QString out;
  // Hidden entries are listed too, so any file left in the program folder would show.
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    out += f.filePath() + " " + QString::number(f.size()) + " " +
           QString::number(f.lastModified().toMSecsSinceEpoch()) + "\n";
  }
  return out;
}

struct SetupRun {
  int exit = -1;
  QString out, err;
};

// Runs a tool as from a bare terminal: no display, no session runtime folder.
SetupRun runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) env.remove(name);
  p.setProcessEnvironment(env);
  p.setChildProcessModifier(testsupport::holdChildToFileModes);
  p.start(tool, args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

// Runs without --quiet, so the success message can be checked on standard output.
SetupRun runSetupTool(const QString& tool, const QString& root) { return runTool(tool, {"--root", root}); }

TEST_F(SetupTest, WritesNothingOutsideTheRoot) {
  const QString tool = copySuite(root() + "/suite", true);
  ASSERT_FALSE(tool.isEmpty());
  const QString before = listing(root() + "/suite");
  const SetupRun r = runSetupTool(tool, root() + "/installed");
  EXPECT_EQ(0, r.exit) << r.err.toStdString();
  EXPECT_EQ("", r.err);
  EXPECT_TRUE(r.out.contains("Tallowby is set up in " + root() + "/installed")) << r.out.toStdString();
  // Setup must leave the program folder exactly as it was, even though it copies from it.
  EXPECT_EQ(before, listing(root() + "/suite")) << "the program folder is left as it is";
  qputenv("TALLOWBY_ROOT", (root() + "/installed").toUtf8());
  // The registry tool, too, runs quietly from a bare terminal.
  const SetupRun query = runTool(QFileInfo(SETUP_TOOL).absolutePath() + "/reg",
                                 {"query", "HKLM\\Software\\Tallowby\\InstLoc", "/v", "Shared"});
  EXPECT_EQ(0, query.exit);
  EXPECT_EQ("", query.err);
  EXPECT_TRUE(query.out.contains(root() + "/suite/Shared/")) << query.out.toStdString();
  EXPECT_EQ(root() + "/suite/Shared/", winreg::readString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Shared"));
  winreg::closeHives();
  qputenv("TALLOWBY_ROOT", root().toUtf8());
}

// A root that cannot be written, or a program folder that is not whole: setup names the cause and the
// path, and never says it has set the suite up.
TEST_F(SetupTest, FailuresNameTheirCauseAndNeverClaimSuccess) {
  struct Row {
    const char* name;
    std::function<QString(const QString& base)> prepare;  // makes the case below `base`; returns the root
    bool withShared;
    const char* cause;  // with %1 for `base`
  };
  const Row rows[] = {
      {"read-only empty folder",
       [](const QString& base) {
         QDir().mkpath(base + "/root");
         // The root exists but is read-only, so the first folder below it, the registry folder, is
         // the one named.
         testsupport::setWritable(base + "/root", false);
         return base + "/root";
       },
       true, "cannot create the folder %1/root/registry: Permission denied"},
      {"root to be made in a read-only folder",
       [](const QString& base) {
         QDir().mkpath(base + "/parent");
         testsupport::setWritable(base + "/parent", false);
         // Here the root itself cannot be made, so the message names the root and not a folder
         // inside it.
         return base + "/parent/root";
       },
       true, "cannot create the folder %1/parent/root: Permission denied"},
      {"read-only root that holds an installation",
       [](const QString& base) {
         // A full install comes first, then the root is made read-only. The folders exist, so
         // making them passes, and the write check on the registry folder, the first path checked,
         // is what fails.
         const QString tool = copySuite(base + "/first", true);
         EXPECT_EQ(0, runSetupTool(tool, base + "/root").exit);
         testsupport::setWritable(base + "/root", false);
         return base + "/root";
       },
       true, "cannot write %1/root/registry: Permission denied"},
      {"program folder without its shared folder", [](const QString& base) { return base + "/root"; }, false,
       "the program folder has no shared folder %1/suite/Shared"},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each case gets its own base folder, so what one case leaves behind cannot change the next.
    const QString base = root() + QStringLiteral("/case%1").arg(n++);
    const QString target = row.prepare(base);
    // For the last row the suite is copied without Shared; install reports the missing folder,
    // still writes its entry, and fails.
    const QString tool = copySuite(base + "/suite", row.withShared);
    const SetupRun r = runSetupTool(tool, target);
    testsupport::setWritable(base, true);
    EXPECT_EQ(1, r.exit);
    // The %1 in the cause becomes the case's base folder, so the message must name the exact path.
    EXPECT_TRUE(r.err.contains(QString(row.cause).arg(base))) << r.err.toStdString();
    // The closing line names the target root, even when the root could not be made.
    EXPECT_TRUE(r.err.contains("Tallowby could not be set up in " + target)) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("is set up")) << r.out.toStdString();
  }
}

}  // namespace
