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
  // Runs the tool once as a child process; the previous transcript is removed first so a message
  // box from an earlier row cannot be read as this one's.
  Run run(const QStringList& args) {
    const QString transcript = path("transcript.txt");
    QFile::remove(transcript);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The transcript receives what a message box shows and the empty script answers it. Naming the
    // offscreen platform makes prepareDesktop leave the choice alone, so desktopReached lets the
    // box appear.
    env.insert("TALLOWBY_TRANSCRIPT", transcript);
    env.insert("TALLOWBY_SCRIPT", path("empty-script.txt"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(REGSVR32_TOOL, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    winreg::closeHives();
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()), QString::fromUtf8(testsupport::readFile(transcript))};
  }
  // The CLSID default value under Reg_Edit.Reg is empty when the library is not registered; each
  // row's registered column is checked against it.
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
  // Rows run in order against one registry, so each depends on the one before: the second
  // unregisters what the first registered, and the failing rows expect nothing registered because
  // the fourth row unregistered it.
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
    // Only the lowercase "/s" marks a silent row, matching how the rows are written.
    const bool silent = row.args.contains("/s");
    EXPECT_TRUE((silent ? r.err : r.transcript).contains(row.told)) << r.err.toStdString() << r.transcript.toStdString();
    if (silent) {
      EXPECT_TRUE(r.transcript.isEmpty()) << "silent means no message box";
    }
    EXPECT_EQ(row.registered, !clsidOfReg().isEmpty());
  }
}

// Run unattended with no display: the message box is answered from the script, as with one.
TEST_F(RegSvr32Test, UnattendedWithoutADisplayAnswersFromTheScript) {
  writeFile("empty-script.txt", "");
  const QString transcript = path("transcript.txt");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no display named, no platform chosen and a script set, prepareDesktop takes its offscreen
  // path, and the box is still answered and written to the transcript.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) env.remove(name);
  env.insert("TALLOWBY_SCRIPT", path("empty-script.txt"));
  env.insert("TALLOWBY_TRANSCRIPT", transcript);
  p.setProcessEnvironment(env);
  p.start(REGSVR32_TOOL, {KEYBARN3_LIBRARY});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(0, p.exitCode());
  // Nothing on standard error also shows that the missing runtime folder drew no warning.
  EXPECT_EQ(QByteArray(), p.readAllStandardError());
  EXPECT_TRUE(testsupport::readFile(transcript).contains("DllRegisterServer in")) << testsupport::readFile(transcript).toStdString();
  winreg::closeHives();
}

// Run from a terminal with no display, or one that does not answer: the message that the box would
// show goes to standard error, the exit status stays, and nothing else is printed.
TEST_F(RegSvr32Test, WithoutADisplayTellsOnStandardError) {
  const QString junk = writeFile("notes.ocx", "plain text, not a library");
  struct Row {
    const char* name;
    const char* display;  // null: none named
    QStringList args;
    int exit;
    const char* told;
  };
  const Row rows[] = {
      {"registered, no display", nullptr, {KEYBARN3_LIBRARY}, 0, "DllRegisterServer in"},
      {"not a library, no display", nullptr, {junk}, 3, "failed to load"},
      {"unregistered, display that does not answer", ":987", {"/u", KEYBARN3_LIBRARY}, 0, "DllUnregisterServer in"},
      {"bad arguments, display that does not answer", ":987", {"/x"}, 1, "Usage"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a script, prepareDesktop gives up on a display at once, and the message goes to
    // standard error instead of a box.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "TALLOWBY_SCRIPT",
                             "TALLOWBY_TRANSCRIPT"})
      env.remove(name);
    // A display that is named but does not answer makes the platform list fall through to
    // offscreen, so desktopReached is false and the message again goes to standard error.
    if (row.display) env.insert("DISPLAY", row.display);
    p.setProcessEnvironment(env);
    p.start(REGSVR32_TOOL, row.args);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QProcess::NormalExit, p.exitStatus()) << "no abort";
    EXPECT_EQ(row.exit, p.exitCode());
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains(row.told)) << err.toStdString();
    // Qt's complaints about the runtime folder and the platform are kept out by prepareDesktop's
    // private folder and its filter rule.
    EXPECT_FALSE(err.contains("XDG_RUNTIME_DIR")) << err.toStdString();
    EXPECT_FALSE(err.contains("qt.qpa")) << err.toStdString();
    EXPECT_EQ(QByteArray(), p.readAllStandardOutput());
  }
  winreg::closeHives();
}

}  // namespace
