// The registration tool as a process: exit status, silent mode, and what it tells a person.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

class RegSvr32Test : public testsupport::TempRootTest {
 protected:
  struct Run {
    int exit;
    QString err;
    QString transcript;
  };
  Run run(const QStringList& args) {
    const QString transcript = path("transcript.txt");
    QFile::remove(transcript);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLOWBY_TRANSCRIPT", transcript);
    env.insert("TALLOWBY_SCRIPT", path("empty-script.txt"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(REGSVR32_TOOL, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    winreg::closeHives();
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()), QString::fromUtf8(testsupport::readFile(transcript))};
  }
  QString clsidOfReg() { return winreg::readString(winreg::HKEY_CLASSES_ROOT, "Reg_Edit.Reg\\CLSID", ""); }
};

TEST_F(RegSvr32Test, RegistersUnregistersAndRefuses) {
  writeFile("empty-script.txt", "");
  const QString junk = writeFile("notes.ocx", "plain text, not a library");
  struct Row {
    QStringList args;
    int exit;
    const char* told;  // in the message box (transcript) or on stderr when silent
    bool registered;
  };
  const Row rows[] = {
      {{"/s", KEYBARN3_LIBRARY}, 0, "", true},
      {{"/u", "/s", KEYBARN3_LIBRARY}, 0, "", false},
      {{KEYBARN3_LIBRARY}, 0, "DllRegisterServer in", true},
      {{"-U", KEYBARN3_LIBRARY}, 0, "DllUnregisterServer in", false},
      {{"/s", junk}, 3, "failed to load", false},
      {{junk}, 3, "failed to load", false},
      {{"/s", root() + "/missing.ocx"}, 3, "could not be found", false},
      {{"/s", "/x", KEYBARN3_LIBRARY}, 1, "Usage", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.join(' ').toStdString());
    const Run r = run(row.args);
    EXPECT_EQ(row.exit, r.exit);
    const bool silent = row.args.contains("/s");
    EXPECT_TRUE((silent ? r.err : r.transcript).contains(row.told)) << r.err.toStdString() << r.transcript.toStdString();
    if (silent) {
      EXPECT_TRUE(r.transcript.isEmpty()) << "silent means no message box";
    }
    EXPECT_EQ(row.registered, !clsidOfReg().isEmpty());
  }
}

}  // namespace
