// The built editor as a process: "/p" and a document prints it and ends, leaving a PDF.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

class PrintOnly : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    winreg::closeHives();
    QProcess setup;
    setup.start(testsupport::suiteFile("setup"), {"--root", root(), "--quiet"});
    ASSERT_TRUE(setup.waitForFinished(60000));
    ASSERT_EQ(0, setup.exitCode()) << setup.readAllStandardError().toStdString();
  }
  void TearDown() override {
    winreg::closeHives();
    TempRootTest::TearDown();
  }
  // Runs the editor with `args`; returns its exit code (-1 when it did not end).
  int run(const QStringList& args) {
    writeFile("script.txt", "");
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLOWBY_ROOT", root());
    env.insert("TALLOWBY_SCRIPT", root() + "/script.txt");
    env.insert("TALLOWBY_TRANSCRIPT", root() + "/transcript.txt");
    env.insert("TALLOWBY_PRINT_DIR", root() + "/printed");
    env.insert("TALLOWBY_TRAY", "record");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    editor.setProcessEnvironment(env);
    editor.start(testsupport::suiteFile("Quillmere"), args);
    if (!editor.waitForFinished(60000)) {
      editor.kill();
      editor.waitForFinished();
      return -1;
    }
    return editor.exitCode();
  }
  QStringList pdfs() const { return QDir(root() + "/printed").entryList({"*.pdf"}, QDir::Files); }
  static QByteArray tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
  }
};

TEST_F(PrintOnly, RichTextPrintsOnOnePageAndTheProgramEnds) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext";
  const QString doc = writeFile("letters/Letter.RTF",
                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear {\\b reader},\\par Kind regards\\par}");
  ASSERT_EQ(0, run({"/p", doc}));
  ASSERT_EQ(1, pdfs().size());
  const QString pdf = root() + "/printed/" + pdfs()[0];
  const QString text = QString::fromUtf8(tool("pdftotext", {pdf, "-"})).simplified();
  EXPECT_EQ(QStringLiteral("Dear reader, Kind regards"), text);
  EXPECT_TRUE(tool("pdfinfo", {pdf}).simplified().contains("Pages: 1"));
  EXPECT_FALSE(testsupport::readFile(root() + "/transcript.txt").contains("msgbox")) << "no close question";
}

TEST_F(PrintOnly, AMissingFilePrintsNothingAndSaysSo) {
  ASSERT_EQ(1, run({"/p", root() + "/nowhere.rtf"}));
  EXPECT_TRUE(pdfs().isEmpty());
  EXPECT_TRUE(testsupport::readFile(root() + "/transcript.txt").contains("nowhere.rtf"));
}

}  // namespace
