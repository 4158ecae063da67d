// The built editor as a process: "/p" and a document prints it and ends, leaving a PDF.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "programs/common/testing/InstalledRoot.h"

namespace {

// Runs the installed Quillmere program as a separate process and returns its exit code.
class PrintOnly : public common::InstalledRootTest {
 protected:
  int run(const QStringList& args) { return runProgram("Quillmere", args); }
};

TEST_F(PrintOnly, RichTextPrintsOnOnePageAndTheProgramEnds) {
  // The check reads the PDF's text with pdftotext and its page count with pdfinfo; without the
  // first tool the test is skipped.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext";
  const QString doc = writeFile("letters/Letter.RTF",
                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear {\\b reader},\\par Kind regards\\par}");
  // "/p" plus a document prints it and ends with code 0, leaving exactly one PDF in the root's
  // printed folder.
  ASSERT_EQ(0, run({"/p", doc}));
  ASSERT_EQ(1, printedPdfs().size());
  const QString pdf = root() + "/printed/" + printedPdfs()[0];
  const QString text = QString::fromUtf8(toolOutput("pdftotext", {pdf, "-"})).simplified();
  // simplified() folds the line break after "Dear reader," into a single space, so the two
  // paragraphs compare as one line.
  EXPECT_EQ(QStringLiteral("Dear reader, Kind regards"), text);
  EXPECT_TRUE(toolOutput("pdfinfo", {pdf}).simplified().contains("Pages: 1"));
  // The transcript records message boxes; none may come up, not even a question about closing the
  // document.
  EXPECT_FALSE(testsupport::readFile(root() + "/transcript.txt").contains("msgbox")) << "no close question";
}

TEST_F(PrintOnly, AMissingFilePrintsNothingAndSaysSo) {
  // A missing file ends the program with code 1, prints no PDF, and the transcript names the file.
  ASSERT_EQ(1, run({"/p", root() + "/nowhere.rtf"}));
  EXPECT_TRUE(printedPdfs().isEmpty());
  EXPECT_TRUE(testsupport::readFile(root() + "/transcript.txt").contains("nowhere.rtf"));
}

}  // namespace
