/*
 * Checks SelPrint by reading the PDF files that printer jobs leave under root()/printed with
 * poppler's pdftotext, pdfinfo and pdfimages. A device context comes either from a CommonDialog
 * printer dialog answered by a scripted interaction or from forms::printer().hDC(). Whether
 * forms::printer().Print has opened a document decides whether SelPrint adds its pages to that job
 * or makes a job of its own, and an empty selection prints the whole text.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

#include "platform/com/Error.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Printing.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace richtext;

// Returns the program's standard output, or an empty string if it does not finish within 30
// seconds.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line; for "Pages:   3", mid(6) gives "   3", which
// trims to 3; -1 when no such line is found.
int pages(const QString& pdf) {
  for (const QString& line : run("pdfinfo", {pdf}).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// The contacts program's print document: RTF built piece by piece, line feeds left in.
const char* kContact =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}{\\colortbl\\red0\\green0\\blue0;}\r\n"
    "\\deflang1033\\pard\\plain\\f0\\fs36\\cf0\r\n\\b Ada Lovelace \\pard\\plain\\f0\\fs24\\cf0 \\par "
    " \\i Phone Numbers \\pard\\plain\\f0\\fs24\\cf0 \\par Phone: \\tab 555-0100 \\par  \\par"
    "\\i Additional Info: \\pard\\plain\\f0\\fs24\\cf0 \\par older note \\par \nlater note}";

// Only pdftotext is checked before the tests run; pdfinfo and pdfimages are assumed to come with
// it.
class SelPrint : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext (poppler-utils)";
  }
  // Sorted by name, so the order of the files is the same on every run.
  QStringList printed() const { return QDir(root() + "/printed").entryList({"*.pdf"}, QDir::Files, QDir::Name); }
  QString text(const QString& pdf) const { return run("pdftotext", {root() + "/printed/" + pdf, "-"}); }
  // The scripted interaction answers the printer dialog that ShowPrinter opens, and it must stay
  // alive until ShowPrinter returns; the dialog's hDC is the result.
  int32_t dialogHdc() {
    forms::ScriptedInteraction script;
    script.answerPrinter({});
    dialog_.ShowPrinter();
    return dialog_.hDC;
  }
  forms::CommonDialog dialog_;
};

// Print("") opens a document, SelPrint adds to it, and EndDoc closes it, so exactly one one-page
// PDF must appear.
TEST_F(SelPrint, EditorPrintsIntoTheOpenPrinterDocumentAsOneJob) {
  RichTextBox box;
  box.setTextRTF("{\\rtf1 Dear reader,\\par {\\b this} is the letter.}");
  const int32_t hdc = dialogHdc();
  ASSERT_NE(hdc, 0);
  forms::printer().Print("");
  box.SelPrint(hdc);
  forms::printer().EndDoc();
  ASSERT_EQ(printed().size(), 1) << printed().join(' ').toStdString();
  const QString t = text(printed()[0]);
  EXPECT_TRUE(t.contains("Dear reader,")) << t.toStdString();
  EXPECT_TRUE(t.contains("this is the letter."));
  EXPECT_EQ(pages(root() + "/printed/" + printed()[0]), 1);
}

// With no document open, SelPrint starts and ends its own job, so the later EndDoc makes no second
// file.
TEST_F(SelPrint, PrinterHdcWithoutOpenDocumentMakesOneJob) {
  RichTextBox box;
  box.setText("Printed from the command line");
  box.SelPrint(forms::printer().hDC());
  forms::printer().EndDoc();  // nothing open: no second job
  ASSERT_EQ(printed().size(), 1);
  EXPECT_TRUE(text(printed()[0]).contains("Printed from the command line"));
}

// The box is never shown and the RTF keeps stray line feeds, yet every piece of text must print,
// in document order.
TEST_F(SelPrint, HiddenBoxPrintsTheContactDocument) {
  RichTextBox hidden;
  hidden.setTextRTF(kContact);
  hidden.setSelStart(0);
  hidden.SelPrint(dialogHdc());
  ASSERT_EQ(printed().size(), 1);
  const QString t = text(printed()[0]);
  for (const char* expected : {"Ada Lovelace", "Phone Numbers", "Phone:", "555-0100", "Additional Info:", "older note",
                               "later note"})
    EXPECT_TRUE(t.contains(expected)) << expected << "\n" << t.toStdString();
  EXPECT_LT(t.indexOf("older note"), t.indexOf("later note"));
}

TEST_F(SelPrint, PicturesPrint) {
  RichTextBox box;
  box.setText("before  after");
  box.setSelStart(7);
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  auto* mime = new QMimeData;
  mime->setImageData(image);
  QApplication::clipboard()->setMimeData(mime);
  box.paste();
  box.setSelStart(0);
  box.SelPrint(dialogHdc());
  ASSERT_EQ(printed().size(), 1);
  const QString images = run("pdfimages", {"-list", root() + "/printed/" + printed()[0]});
  // pdfimages -list prints two heading lines and then one line per image, so three lines means
  // exactly one picture.
  EXPECT_EQ(images.split('\n', Qt::SkipEmptyParts).size(), 3) << images.toStdString();  // two heading lines, one image
}

// "alpha\r\n" takes positions 0..6, so start 7 with length 13 covers exactly "bravo charlie".
TEST_F(SelPrint, OnlyTheSelectionPrints) {
  RichTextBox box;
  box.setText("alpha\r\nbravo charlie\r\ndelta");
  box.setSelStart(7);
  box.setSelLength(13);  // "bravo charlie"
  box.SelPrint(dialogHdc());
  ASSERT_EQ(printed().size(), 1);
  const QString t = text(printed()[0]).trimmed();
  EXPECT_EQ(t, "bravo charlie");
}

// 150 lines at 14 points are printed twice, once as their own job and once into a document opened
// with a heading, so there are two PDFs of at least three pages each.
TEST_F(SelPrint, LongTextBreaksIntoPagesInBothWays) {
  QString many;
  for (int i = 1; i <= 150; ++i) many += QString("Line number %1\r\n").arg(i);
  RichTextBox box;
  box.setText(many);
  box.selectAll();
  box.setSelFontSize(14);
  box.setSelStart(0);
  box.SelPrint(dialogHdc());
  forms::printer().Print("Heading");
  box.SelPrint(forms::printer().hDC());
  forms::printer().EndDoc();
  ASSERT_EQ(printed().size(), 2);
  for (const QString& pdf : printed()) {
    const QString t = text(pdf);
    EXPECT_GE(pages(root() + "/printed/" + pdf), 3);
    for (int i : {1, 75, 150}) EXPECT_TRUE(t.contains(QString("Line number %1\n").arg(i))) << i;
    EXPECT_EQ(t.count("Line number"), 150);  // no line lost or doubled at a page break
  }
}

// A device context that nothing issued raises error 5, and no PDF is written.
TEST_F(SelPrint, UnknownHdcRaisesAndPrintsNothing) {
  RichTextBox box;
  box.setText("x");
  int32_t number = 0;
  try {
    box.SelPrint(12345);
  } catch (const com::Error& e) {
    number = e.number;
  }
  EXPECT_EQ(number, 5);
  EXPECT_TRUE(printed().isEmpty());
}

}  // namespace
