// The built launcher as a process, in a root prepared by setup, answering nothing and writing a
// transcript: what it shows, opens and starts, and that it always ends with exit code 0.
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "platform/registry/Registry.h"
#include "platform/shell/Automation.h"
#include "platform/testsupport/TempRoot.h"

namespace {

// Copies of the texts in the in-process test; the launcher process must show exactly these
// strings.
const QString kInstLoc = QStringLiteral("Software\\Tallowby\\InstLoc");
const QString kTitle = QStringLiteral("ZUB App Runner");
const QString kUsage = QStringLiteral(
    "Usage:\r\nhopstart.exe [appname]\r\n\r\n[appname] = Name of any installed ZUB program\r\nex. Rolodane, Ferrystow, etc");
const QString kNotFound = QStringLiteral("Program not found\r\nIf problem continues unistalll & reinstall ZUB");
const QString kLaunchError =
    QStringLiteral("Error launching selected ZUB program\r\nIf problem continues unistalll & reinstall ZUB");

// Compared with the fixture's version, the default timeout is longer and the poll interval is
// coarser, which suits waiting on a separate process.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

class LauncherProcess : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    winreg::closeHives();
    QProcess setup;
    // The setup program prepares the test root; it gets up to 60 s and must exit with 0, or its
    // stderr is printed.
    setup.start(testsupport::suiteFile(QStringLiteral("setup")), {QStringLiteral("--root"), root(), QStringLiteral("--quiet")});
    ASSERT_TRUE(setup.waitForFinished(60000));
    ASSERT_EQ(0, setup.exitCode()) << setup.readAllStandardError().toStdString();
    // canonicalPath resolves links, so suiteFolder_ can be compared with paths that the launcher
    // itself resolves.
    suiteFolder_ = QFileInfo(testsupport::suiteFile(QStringLiteral("hopstart"))).canonicalPath();
    // Proves that the launcher writes its own entry again on every start.
    writeEntry(QStringLiteral("hopstart"), QStringLiteral("stale"));
    // An empty script gives no answers, which makes every box take its default.
    writeFile(QStringLiteral("script.txt"), "");  // no answers: every box takes its default
  }

  void TearDown() override {
    winreg::closeHives();
    TempRootTest::TearDown();
  }

  // Runs the launcher with `args` to its end; the exit code, or -1 when it did not end normally.
  int runLauncher(const QStringList& args) {
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables point the launcher at this test's root, its script and its transcript,
    // record tray calls instead of showing them, and run Qt without a display.
    env.insert(QStringLiteral("TALLOWBY_ROOT"), root());
    env.insert(QStringLiteral("TALLOWBY_SCRIPT"), root() + QStringLiteral("/script.txt"));
    env.insert(QStringLiteral("TALLOWBY_TRANSCRIPT"), transcriptFile());
    env.insert(QStringLiteral("TALLOWBY_TRAY"), QStringLiteral("record"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(env);
    launcher.start(testsupport::suiteFile(QStringLiteral("hopstart")), args);
    // After 30 s the process is killed and reaped, and -1 is returned, so a hang fails the test
    // rather than blocking it.
    if (!launcher.waitForFinished(30000)) {
      launcher.kill();
      launcher.waitForFinished();
      return -1;
    }
    stderr_ = launcher.readAllStandardError();
    // exitCode is only meaningful after a normal exit; a crash also gives -1.
    return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
  }

  QString transcriptFile() const { return root() + QStringLiteral("/transcript.txt"); }
  // The transcript's lines, each split into its fields.
  std::vector<QStringList> transcript() const {
    std::vector<QStringList> lines;
    // SkipEmptyParts drops the empty piece after the final newline; within a line the fields are
    // separated by tabs.
    for (const QString& line : QString::fromUtf8(testsupport::readFile(transcriptFile())).split(u'\n', Qt::SkipEmptyParts))
      lines.push_back(line.split(u'\t'));
    return lines;
  }
  std::vector<QStringList> linesOf(const QString& kind) const {
    std::vector<QStringList> out;
    for (const QStringList& line : transcript())
      if (line.value(0) == kind) out.push_back(line);
    return out;
  }

  void writeEntry(const QString& name, const QString& path) {
    ASSERT_EQ(0, winreg::writeString(winreg::HKEY_LOCAL_MACHINE, kInstLoc, name, path));
  }
  QString entry(const QString& name) {
    return winreg::readString(winreg::HKEY_LOCAL_MACHINE, kInstLoc, name, QStringLiteral("<missing>"));
  }

  QString suiteFolder_;
  QByteArray stderr_;
};

struct ProcessCase {
  const char* name;
  QStringList args;
  // "missing" writes an entry to a path with no file, and "text" writes one to a plain text file.
  const char* entryPath;  // entry "Rolodane": "missing", "text" or "" for none
  QString prompt;         // the message box in the transcript, or "" for none
  int style;
  bool opensExplorer;
};

const ProcessCase kCases[] = {
    {"NoArgument", {}, "", kUsage, 0, false},
    {"BlanksOnly", {"    "}, "", kUsage, 0, false},
    {"BlanksAroundName", {"  Rolodane  "}, "missing", kLaunchError, 64, false},
    {"ExploreInCapitals", {"EXPLORE"}, "", "", 0, true},
    // A name setup wrote no entry for.
    {"MissingEntry", {"Nonesuch"}, "", kNotFound, 64, false},
    {"EntryNamesMissingFile", {"Rolodane"}, "missing", kLaunchError, 64, false},
    {"EntryNamesFileThatCannotStart", {"Rolodane"}, "text", kLaunchError, 64, false},
};

class ProcessCases : public LauncherProcess, public ::testing::WithParamInterface<ProcessCase> {};

TEST_P(ProcessCases, EndsWithExitZeroAfterDoingItsOneThing) {
  const ProcessCase& c = GetParam();
  const QString entryPath = QString::fromLatin1(c.entryPath);
  if (entryPath == QStringLiteral("missing")) writeEntry(QStringLiteral("Rolodane"), root() + QStringLiteral("/apps/rolodane"));
  // writeFile returns the path of the file it wrote, and that path becomes the entry.
  if (entryPath == QStringLiteral("text"))
    writeEntry(QStringLiteral("Rolodane"), writeFile(QStringLiteral("apps/readme.txt"), "just text\n"));

  // Every case, including those that show an error, must end with exit code 0.
  ASSERT_EQ(0, runLauncher(c.args)) << stderr_.toStdString();

  const auto prompts = linesOf(QStringLiteral("msgbox"));
  if (c.prompt.isEmpty()) {
    EXPECT_TRUE(prompts.empty());
  } else {
    ASSERT_EQ(1u, prompts.size());
    // The prompt passes through transcriptField so that it compares equal to the field as it is
    // stored in the transcript; the "default" field follows from the empty script.
    EXPECT_EQ((QStringList{QStringLiteral("msgbox"), kTitle, shell::transcriptField(c.prompt), QStringLiteral("1"),
                           QStringLiteral("default"), QString::number(c.style)}),
              prompts[0]);
  }
  const auto opened = linesOf(QStringLiteral("shell"));
  if (c.opensExplorer) {
    ASSERT_EQ(1u, opened.size());
    // The expected fields are, in order: kind, verb, file, parameters, folder, outcome and a last
    // value.
    EXPECT_EQ((QStringList{QStringLiteral("shell"), QStringLiteral("open"), QStringLiteral("explorer.exe"),
                           QStringLiteral("/e,/root,") + suiteFolder_ + QStringLiteral("/../"), suiteFolder_,
                           QStringLiteral("recorded"), QStringLiteral("42")}),
              opened[0]);
  } else {
    // Whatever else was recorded, no shell line may carry "started" as its outcome, since nothing
    // should have started.
    for (const QStringList& line : opened) EXPECT_NE(QStringLiteral("started"), line.value(5)) << qPrintable(line.join(u' '));
  }
  // The launcher replaced "stale" with the path of its own binary in the suite folder.
  EXPECT_EQ(suiteFolder_ + QStringLiteral("/hopstart"), entry(QStringLiteral("hopstart")));
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ProcessCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherProcess, EndsWhileTheProgramItStartedKeepsRunning) {
  // The started program notes its process id, then waits (bounded) until the test releases it.
  const QString marker = root() + QStringLiteral("/started.txt");
  const QString release = root() + QStringLiteral("/release");
  const QString done = root() + QStringLiteral("/done");
  // The pid is written to a .part file and then renamed, so the marker appears complete or not at
  // all. The loop waits at most 300 × 0.1 s = 30 s for the release file and then touches `done`.
  const QString program = writeFile(QStringLiteral("apps/rolodane"),
                                    QStringLiteral("#!/bin/sh\n"
                                                   "echo $$ > '%1.part' && mv '%1.part' '%1'\n"
                                                   "i=0\n"
                                                   "while [ ! -e '%2' ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
                                                   "touch '%3'\n")
                                        .arg(marker, release, done)
                                        .toUtf8());
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  writeEntry(QStringLiteral("Rolodane"), program);

  // The launcher has to exit with 0 while the program it started is still waiting.
  ASSERT_EQ(0, runLauncher({QStringLiteral("Rolodane")})) << stderr_.toStdString();

  EXPECT_TRUE(linesOf(QStringLiteral("msgbox")).empty());
  const auto started = linesOf(QStringLiteral("shell"));
  ASSERT_EQ(1u, started.size());
  // Field 1 is the verb "Shell", field 2 is the program path and field 5 is the outcome.
  EXPECT_EQ(QStringLiteral("Shell"), started[0].value(1));
  EXPECT_EQ(program, started[0].value(2));
  EXPECT_EQ(QStringLiteral("started"), started[0].value(5));

  ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
  const pid_t pid = testsupport::readFile(marker).trimmed().toInt();
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing and only checks that the process exists, so 0 here means the program
  // outlived the launcher.
  EXPECT_EQ(0, ::kill(pid, 0)) << "the started program ended with the launcher";
  // `done` does not exist yet, which shows the program is still inside its wait loop.
  EXPECT_FALSE(QFile::exists(done));
  // Creating the release file ends the script's loop, after which it touches `done`.
  QFile(release).open(QIODevice::WriteOnly);
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(done); }));
}

}  // namespace
