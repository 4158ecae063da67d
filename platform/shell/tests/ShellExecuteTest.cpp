/*
 * Tests ShellExecute and Shell in scripted mode. Desktop requests are only recorded, in memory and
 * in a transcript file. Programs are really started and checked through the files they write. Also
 * covered are the window style reaching the child, Shell's errors, and the escaping of transcript
 * fields.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "platform/shell/Automation.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/VbError.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace shell;
using testsupport::readFile;

class ShellExecuteTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // The previous mode is saved so TearDown can restore it, and recorded requests start empty.
    wasScripted_ = setScripted(true);
    clearRecordedShellRequests();
    transcript_ = path("transcript.txt");
    // TALLOWBY_TRANSCRIPT names the file the requests are written to, which the first test reads
    // back.
    qputenv("TALLOWBY_TRANSCRIPT", transcript_.toUtf8());
  }
  void TearDown() override {
    qunsetenv("TALLOWBY_TRANSCRIPT");
    setScripted(wasScripted_);
    TempRootTest::TearDown();
  }
  // A small program that writes its arguments and working folder into `out`.
  QString writeProgram(const QString& name, const QString& out) {
    // The script writes a .part file and then renames it, so waitForFile sees the output only once
    // it is complete.
    const QString file = writeFile(name, QStringLiteral("#!/bin/sh\necho \"$*|$(pwd)\" > '%1.part' && mv '%1.part' '%1'\n").arg(out).toUtf8());
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return file;
  }
  static bool waitForFile(const QString& file) {
    // Started programs run on their own, so the test polls for their output for up to ten seconds.
    return QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 10000);
  }

  bool wasScripted_ = false;
  QString transcript_;
};

TEST_F(ShellExecuteTest, DesktopRequestsAreRecordedNotPerformed) {
  const QString doc = writeFile("docs/help.chm", "x");
  const QString dir = QFileInfo(doc).absolutePath();
  QDir().mkpath(root() + "/suite/bin");
  struct Row {
    const char* name;
    QString verb, file, parameters, directory;
    int result;
  };
  const Row rows[] = {
      {"document", "open", doc, "", "", se::kOk},
      {"relative document", "open", "help.chm", "", dir, se::kOk},
      {"folder", "open", dir, "", "", se::kOk},
      {"explore verb", "explore", dir, "", "", se::kOk},
      {"address", "open", "http://example.org/a b", "", "", se::kOk},
      {"mail", "", "mailto:someone@example.org", "", "", se::kOk},
      {"explorer", "open", "explorer.exe", "/e,/root," + root() + "/suite/bin/../", root() + "/suite/bin", se::kOk},
      {"explorer on a bare folder", "open", "explorer.exe", "/e," + dir, "", se::kOk},
      {"explorer selecting a file", "open", "explorer.exe", "/select," + doc, "", se::kOk},
      {"missing document", "open", root() + "/docs/none.txt", "", "", se::kFileNotFound},
      {"explorer on a missing folder", "open", "explorer.exe", "/e,/root," + root() + "/none/", "", se::kPathNotFound},
      {"unsupported verb", "print", doc, "", "", se::kNoAssociation},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clearing before each row means every call, failures included, leaves exactly one request.
    clearRecordedShellRequests();
    EXPECT_EQ(ShellExecute(nullptr, row.verb, row.file, row.parameters, row.directory, SW_SHOWDEFAULT), row.result);
    const auto requests = recordedShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, row.file);
    EXPECT_EQ(requests[0].parameters, row.parameters);
    EXPECT_EQ(requests[0].result, row.result);
    // Results above 32, such as se::kOk (42), are successes; only those rows must have the
    // "recorded" outcome.
    if (row.result > 32) {
      EXPECT_EQ(requests[0].outcome, "recorded");
    }
  }
  const QList<QByteArray> lines = readFile(transcript_).split('\n');
  ASSERT_GE(lines.size(), 1);
  // Transcript fields are tab-separated: "shell", verb, file, parameters, directory, outcome and
  // result. The empty parameters and directory give three tabs in a row.
  EXPECT_EQ(lines[0], ("shell\topen\t" + doc + "\t\t\trecorded\t42").toUtf8());
}

TEST_F(ShellExecuteTest, ProgramsAreStartedWithParametersInTheirFolder) {
  const QString out = path("out/args.txt");
  const QString program = writeProgram("bin/tool", out);
  const QString workDir = path("work/x");
  QDir().mkpath(workDir);
  // Even in scripted mode the program is started. The quoted "two three" stays one argument, which
  // $* prints joined with the others by blanks.
  EXPECT_EQ(ShellExecute(nullptr, "open", program, "one \"two three\"", workDir, SW_SHOWNORMAL), se::kOk);
  ASSERT_TRUE(waitForFile(out));
  // The expected folder is the canonical form of the working folder, matching what pwd prints in
  // the started program.
  EXPECT_EQ(readFile(out).trimmed(), ("one two three|" + QFileInfo(workDir).canonicalFilePath()).toUtf8());
  const auto requests = recordedShellRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].outcome, "started");
}

TEST_F(ShellExecuteTest, ShellStartsAProgramWithArguments) {
  const QString out = path("out/shell.txt");
  const QString program = writeProgram("my tools/tool", out);  // a blank in the path
  // A bare path, even one containing a blank, starts the program with no arguments, so its output
  // begins with "|". Shell returns a positive process id.
  EXPECT_GT(Shell(program, 1), 0);
  ASSERT_TRUE(waitForFile(out));
  EXPECT_TRUE(readFile(out).startsWith("|"));
  QFile::remove(out);
  // Quoting the path lets the rest of the line become the program's arguments.
  EXPECT_GT(Shell("\"" + program + "\" alpha beta", 1), 0);
  ASSERT_TRUE(waitForFile(out));
  EXPECT_TRUE(readFile(out).startsWith("alpha beta|"));
}

TEST_F(ShellExecuteTest, ShellHandsTheWindowStyleToTheProgram) {
  const QString out = path("out/style.txt");
  const QString program =
      writeFile("bin/style", QStringLiteral("#!/bin/sh\necho \"$TALLOWBY_WINDOW_STYLE\" > '%1.part' && mv '%1.part' '%1'\n")
                                 .arg(out)
                                 .toUtf8());
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  for (const int style : {vbMinimizedFocus, vbNormalFocus, vbMaximizedFocus}) {
    SCOPED_TRACE(style);
    QFile::remove(out);
    // The style reaches the child in the TALLOWBY_WINDOW_STYLE environment variable, which the
    // script echoes.
    EXPECT_GT(Shell(program, style), 0);
    ASSERT_TRUE(waitForFile(out));
    EXPECT_EQ(readFile(out).trimmed(), QByteArray::number(style));
  }
}

TEST_F(ShellExecuteTest, ShellFailsForWhatCannotBeStarted) {
  const QString text = writeFile("docs/readme.txt", "just text\n");
  const QString flagged = writeFile("docs/flagged.txt", "text with the x bit\n");
  QFile::setPermissions(flagged, QFile::permissions(flagged) | QFileDevice::ExeOwner);
  struct Row {
    const char* name;
    QString path;
    int32_t number;
    const char* description;
  };
  // A missing or empty path raises 53. An existing file that cannot be started raises 5: plain
  // text, text with the execute bit, or a folder.
  const Row rows[] = {
      {"missing", root() + "/bin/none", 53, "File not found"},
      {"empty", "", 53, "File not found"},
      {"not executable", text, 5, "Invalid procedure call or argument"},
      {"document with x bit", flagged, 5, "Invalid procedure call or argument"},
      {"folder", root(), 5, "Invalid procedure call or argument"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      Shell(row.path, 1);
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, row.number);
      EXPECT_EQ(e.description, row.description);
    }
  }
}

TEST_F(ShellExecuteTest, TranscriptFieldsShowBreaksAndTabs) {
  // CRLF, LF and CR each become \n, a tab becomes \t and a backslash is doubled, so each request
  // stays on one transcript line.
  EXPECT_EQ(transcriptField("a\r\nb\nc\rd\te\\f"), "a\\nb\\nc\\nd\\te\\\\f");
}

}  // namespace
