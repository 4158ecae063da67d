/*
 * Runs ScriptProbe as a separate process, off screen, with the two environment variables naming a
 * script of answers and a transcript file, and the document passed as its argument. It then checks
 * stdout and each transcript line, one per prompt, shell call or print job.
 */
#include <QProcess>

#include "platform/testsupport/TempRoot.h"

namespace {
using testsupport::readFile;

class WholeProcessScriptTest : public testsupport::TempRootTest {};

TEST_F(WholeProcessScriptTest, ScriptAnswersAndTranscriptRecords) {
  const QString script = writeFile("script.txt", "6\nAda Lovelace\ncancel\n");
  const QString transcript = path("transcript.txt");
  const QString doc = writeFile("docs/readme.txt", "hello");
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TALLOWBY_SCRIPT", script);
  env.insert("TALLOWBY_TRANSCRIPT", transcript);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  probe.setProcessEnvironment(env);
  probe.start(SCRIPT_PROBE, {doc});
  ASSERT_TRUE(probe.waitForFinished(30000));
  EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  // Answered Yes, the name, the open dialog cancelled (error 32755), then No by default.
  EXPECT_EQ(probe.readAllStandardOutput(), "6|Ada Lovelace|error 32755|7\nend hook\n");

  // Printing goes to a PDF under root(), named from the application name the probe registered,
  // plus a count.
  const QString pdf = root() + "/printed/forms_script_probe-1.pdf";
  const QList<QByteArray> lines = readFile(transcript).split('\n');
  // The transcript ends with a newline, so the split gives six lines and a final empty one.
  ASSERT_EQ(lines.size(), 7) << readFile(transcript).toStdString();
  // Fields are separated by tabs: kind, title, text, answer, where the answer came from, and the
  // style. The \r\n in the text is written as the two characters \n.
  EXPECT_EQ(lines[0], ("msgbox\tProbe Title\tSave changes?\\nTo " + doc + "\t6\tscript\t35").toUtf8());
  EXPECT_EQ(lines[1], "inputbox\tWho\tYour name\tAda Lovelace\tscript\t");
  EXPECT_EQ(lines[2], "open\t\t\tcancel\tscript\tText (*.txt)|*.txt");
  EXPECT_EQ(lines[3], "msgbox\tLast\tReally?\t7\tdefault\t260");
  EXPECT_EQ(lines[4], ("shell\topen\t" + doc + "\t\t\trecorded\t42").toUtf8());
  EXPECT_EQ(lines[5], ("print\tProbe Title\t" + pdf + "\t1").toUtf8());
  EXPECT_EQ(lines[6], "");
}

}  // namespace
