/*
 * Checks that Printer and PrintJob write PDFs into root()/printed, named after the executable with
 * a running job number, and that each finished Printer job adds a tab-separated line to the file
 * named by TALLOWBY_TRANSCRIPT. PDF contents are read back with the pdftotext and pdfinfo
 * command-line tools, and the tests are skipped when pdftotext is not found.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QPrinter>
#include <QTextDocument>

#include "platform/forms/Printing.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace forms;
using testsupport::readFile;

// pdftotext with "-" as the output writes to standard output; the result is empty if the tool has
// not finished within 30 seconds.
QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from pdfinfo's "Pages:" line; -1 when the tool does not finish or prints no such
// line.
int pdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  if (!p.waitForFinished(30000)) return -1;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

class PrintingTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext";
    // The transcript goes into the temporary root, and TearDown removes the variable so later
    // tests do not write to it.
    qputenv("TALLOWBY_TRANSCRIPT", path("transcript.txt").toUtf8());
  }
  void TearDown() override {
    qunsetenv("TALLOWBY_TRANSCRIPT");
    TempRootTest::TearDown();
  }
};

TEST_F(PrintingTest, PrinterLinesAndPagesLandInNumberedPdfs) {
  Printer p;
  p.DocumentName = "Day notes";
  p.FontName = "DejaVu Sans";
  p.FontSize = 12;
  EXPECT_GT(p.ScaleWidth(), 1440 * 5);  // a sheet is wider than five inches
  EXPECT_GT(p.ScaleHeight(), p.ScaleWidth());
  p.Print("First line");
  // The "\r\n" splits this call into two lines, so after two Print calls CurrentY is three line
  // heights and CurrentX is back at 0.
  p.Print(QString::fromUtf8("Zweite Zeile \xc3\xa4\r\nthird line"));
  EXPECT_NEAR(p.CurrentY, 3 * p.TextHeight(), 1);
  EXPECT_EQ(p.CurrentX, 0);
  p.NewPage();
  // A one-inch indent for the page-two line.
  p.CurrentX = 1440;
  p.Print("On page two");
  EXPECT_EQ(p.Page(), 2);
  p.EndDoc();

  const QString pdf = root() + "/printed/forms_tests-1.pdf";
  EXPECT_EQ(p.lastPdf(), pdf);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("First line")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Zweite Zeile \xc3\xa4")));
  EXPECT_TRUE(text.contains("third line"));
  EXPECT_TRUE(text.contains("On page two"));
  EXPECT_EQ(pdfPages(pdf), 2);

  // Printing after EndDoc starts a new job, which takes the next number, 2.
  p.Print("Second job");
  p.EndDoc();
  EXPECT_EQ(p.lastPdf(), root() + "/printed/forms_tests-2.pdf");
  EXPECT_TRUE(pdfText(p.lastPdf()).contains("Second job"));

  const QList<QByteArray> lines = readFile(path("transcript.txt")).split('\n');
  ASSERT_GE(lines.size(), 2);
  // The first transcript line is "print", the document name, the PDF path and the page count.
  EXPECT_EQ(lines[0], ("print\tDay notes\t" + pdf + "\t2").toUtf8());
}

TEST_F(PrintingTest, LongTextFlowsOntoNewPages) {
  Printer p;
  // One more line than fits a page would already overflow; perPage + 3 lines put the last three on
  // page 2.
  const int perPage = int(p.ScaleHeight() / p.TextHeight());
  for (int i = 0; i < perPage + 3; ++i) p.Print(QString("line %1").arg(i));
  EXPECT_EQ(p.Page(), 2);
  p.EndDoc();
  EXPECT_EQ(pdfPages(p.lastPdf()), 2);
  EXPECT_TRUE(pdfText(p.lastPdf()).contains(QString("line %1").arg(perPage + 2)));
}

TEST_F(PrintingTest, KillDocLeavesNothing) {
  Printer p;
  p.Print("never printed");
  p.KillDoc();
  EXPECT_FALSE(QFile::exists(root() + "/printed/forms_tests-1.pdf"));
  // A killed job writes no PDF and no transcript line.
  EXPECT_TRUE(readFile(path("transcript.txt")).isEmpty());
}

TEST_F(PrintingTest, PrintJobServesRichDocuments) {
  QTextDocument doc;
  doc.setHtml("<h1>Contact</h1><p>Ada <b>Lovelace</b></p>");
  PrintJob job("Contact");
  ASSERT_FALSE(job.pdfPath().isEmpty());
  // PrintJob hands out its QPrinter, so Qt's own document printing can draw into the job's PDF.
  doc.print(&job.printer());
  job.finish(1);
  const QString text = pdfText(job.pdfPath());
  EXPECT_TRUE(text.contains("Contact"));
  // The bold surname still comes out of the PDF as one run with the given name.
  EXPECT_TRUE(text.contains("Ada Lovelace"));
}

}  // namespace
