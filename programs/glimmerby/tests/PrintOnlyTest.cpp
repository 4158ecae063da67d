// The built viewer as a process: "/p" and a picture prints it and ends, leaving a PDF.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "programs/common/testing/InstalledRoot.h"

namespace {

// Runs the installed binary as its own process, and run() returns its exit code. fixture() copies
// a data file into the root's pictures folder and returns its new path.
class PrintOnly : public common::InstalledRootTest {
 protected:
  int run(const QStringList& args) { return runProgram("Glimmerby", args); }
  QString fixture(const char* name) const {
    return writeFile(QStringLiteral("pictures/") + name, testsupport::readFile(QStringLiteral(TALLOWBY_TEST_DATA "/data/") + name));
  }
};

// Skipped without pdftotext. Printing must exit with 0 and leave one PDF under printed/ whose text
// holds "Hello" on a single page. The transcript must record a tab-separated "print" line for the
// file.
TEST_F(PrintOnly, MetafilePrintsItsTextAndTheProgramEnds) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext";
  ASSERT_EQ(0, run({"/p", fixture("small.wmf")}));
  ASSERT_EQ(1, printedPdfs().size());
  const QString pdf = root() + "/printed/" + printedPdfs()[0];
  EXPECT_TRUE(toolOutput("pdftotext", {pdf, "-"}).contains("Hello"));
  EXPECT_TRUE(toolOutput("pdfinfo", {pdf}).simplified().contains("Pages: 1"));
  EXPECT_TRUE(testsupport::readFile(root() + "/transcript.txt").contains("print\tsmall.wmf"));
}

TEST_F(PrintOnly, BitmapPrintsAtItsOwnSize) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "needs pdftoppm";
  ASSERT_EQ(0, run({"/p", fixture("small.bmp")}));
  ASSERT_EQ(1, printedPdfs().size());
  const QString pdf = root() + "/printed/" + printedPdfs()[0];
  // At 96 dots an inch the page shows the picture's 40 x 30 pixels near its top left corner.
  toolOutput("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, root() + "/page"});
  const QImage page(root() + "/page.png");
  ASSERT_FALSE(page.isNull());
  // Only the top-left third of the page is scanned, so colours elsewhere on the page are not
  // counted.
  int orange = 0, navy = 0;
  for (int y = 0; y < page.height() / 3; ++y)
    for (int x = 0; x < page.width() / 3; ++x) {
      const QColor c = page.pixelColor(x, y);
      // The colour bands are loose so that blended pixels still count. Orange should be near 40 x
      // 30 − 16 x 16 = 944, and navy near 256.
      if (c.red() > 200 && c.green() > 120 && c.green() < 200 && c.blue() < 60) ++orange;
      if (c.blue() > 90 && c.red() < 40 && c.green() < 40) ++navy;
    }
  EXPECT_NEAR(40 * 30 - 16 * 16, orange, 120);
  EXPECT_NEAR(16 * 16, navy, 100);  // its edges blend with the orange
}

// A file that cannot be read still ends with exit code 0. No PDF is made, and the transcript
// records "cannot be printed".
TEST_F(PrintOnly, DamagedPictureGivesAMessageAndNoPrint) {
  const QString bad = writeFile("pictures/bad.jpg", "\xFF\xD8\xFF not really");
  ASSERT_EQ(0, run({"/p", bad}));
  EXPECT_TRUE(printedPdfs().isEmpty());
  EXPECT_TRUE(testsupport::readFile(root() + "/transcript.txt").contains("cannot be printed"));
}

}  // namespace
