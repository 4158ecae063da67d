// The built viewer as a process: "/p" and a picture prints it and ends, leaving a PDF.
#include <QDir>
#include <QImage>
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
  // Runs the viewer with `args`; returns its exit code.
  int run(const QStringList& args) {
    writeFile("script.txt", "");
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLOWBY_ROOT", root());
    env.insert("TALLOWBY_SCRIPT", root() + "/script.txt");
    env.insert("TALLOWBY_TRANSCRIPT", root() + "/transcript.txt");
    env.insert("TALLOWBY_PRINT_DIR", root() + "/printed");
    env.insert("TALLOWBY_TRAY", "record");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(env);
    viewer.start(testsupport::suiteFile("Glimmerby"), args);
    if (!viewer.waitForFinished(60000)) {
      viewer.kill();
      viewer.waitForFinished();
      return -1;
    }
    return viewer.exitCode();
  }
  QStringList pdfs() const { return QDir(root() + "/printed").entryList({"*.pdf"}, QDir::Files); }
  QString fixture(const char* name) const {
    return writeFile(QStringLiteral("pictures/") + name, testsupport::readFile(QStringLiteral(TALLOWBY_TEST_DATA "/data/") + name));
  }
  static QByteArray tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
  }
};

TEST_F(PrintOnly, MetafilePrintsItsTextAndTheProgramEnds) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext";
  ASSERT_EQ(0, run({"/p", fixture("small.wmf")}));
  ASSERT_EQ(1, pdfs().size());
  const QString pdf = root() + "/printed/" + pdfs()[0];
  EXPECT_TRUE(tool("pdftotext", {pdf, "-"}).contains("Hello"));
  EXPECT_TRUE(tool("pdfinfo", {pdf}).simplified().contains("Pages: 1"));
  EXPECT_TRUE(testsupport::readFile(root() + "/transcript.txt").contains("print\tsmall.wmf"));
}

TEST_F(PrintOnly, BitmapPrintsAtItsOwnSize) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "needs pdftoppm";
  ASSERT_EQ(0, run({"/p", fixture("small.bmp")}));
  ASSERT_EQ(1, pdfs().size());
  const QString pdf = root() + "/printed/" + pdfs()[0];
  // At 96 dots an inch the page shows the picture's 40 x 30 pixels near its top left corner.
  tool("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, root() + "/page"});
  const QImage page(root() + "/page.png");
  ASSERT_FALSE(page.isNull());
  int orange = 0, navy = 0;
  for (int y = 0; y < page.height() / 3; ++y)
    for (int x = 0; x < page.width() / 3; ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 120 && c.green() < 200 && c.blue() < 60) ++orange;
      if (c.blue() > 90 && c.red() < 40 && c.green() < 40) ++navy;
    }
  EXPECT_NEAR(40 * 30 - 16 * 16, orange, 120);
  EXPECT_NEAR(16 * 16, navy, 100);  // its edges blend with the orange
}

TEST_F(PrintOnly, DamagedPictureGivesAMessageAndNoPrint) {
  const QString bad = writeFile("pictures/bad.jpg", "\xFF\xD8\xFF not really");
  ASSERT_EQ(0, run({"/p", bad}));
  EXPECT_TRUE(pdfs().isEmpty());
  EXPECT_TRUE(testsupport::readFile(root() + "/transcript.txt").contains("cannot be printed"));
}

}  // namespace
