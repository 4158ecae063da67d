/*
 * Checks what App reports about the process (executable name, directory, registered version and
 * title, joined command line) and the twip and pixel conversions at the primary screen's logical
 * DPI.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using forms::App;

TEST(App, ReportsTheRunningProgramAndItsRegisteredData) {
  App::registerInfo(forms::AppInfo{"ignored", "Tallowby Test", "Tester", 3, 0, 12});
  EXPECT_EQ(App::EXEName(), "forms_tests");  // the file that runs, not the registered name
  EXPECT_EQ(App::Path(), QCoreApplication::applicationDirPath());
  EXPECT_FALSE(App::Path().endsWith('/'));
  EXPECT_EQ(App::Major(), 3);
  EXPECT_EQ(App::Minor(), 0);
  EXPECT_EQ(App::Revision(), 12);
  EXPECT_EQ(App::FileDescription(), "Tester");
  EXPECT_EQ(App::Title(), "Tallowby Test");
  App::setTitle("Changed");
  EXPECT_EQ(App::Title(), "Changed");
}

TEST(App, CommandLineJoinsArgumentsWithSingleBlanks) {
  struct Row {
    std::vector<const char*> argv;
    QString expected;
  };
  // argv[0] is left out and the rest are joined by one blank each, without quoting, so " spaced "
  // and "x" give " spaced  x" with two blanks.
  const Row rows[] = {
      {{"prog"}, ""},
      {{"prog", "Rolodane"}, "Rolodane"},
      {{"prog", "/p", "my file.rtf"}, "/p my file.rtf"},  // blanks inside an argument are kept
      {{"prog", " spaced ", "x"}, " spaced  x"},
  };
  for (const Row& row : rows) {
    std::vector<char*> argv;
    for (const char* a : row.argv) argv.push_back(const_cast<char*>(a));
    App::setCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(App::Command(), row.expected);
  }
}

TEST(Twips, FifteenTwipsAPixelAtNinetySixDpi) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  // There are 1440 twips to an inch, so 1440 twips are dpi pixels.
  EXPECT_EQ(forms::twipsToPixels(1440), qRound(dpi));
  // pixelsToTwips is not rounded, so the round trip gives exactly 1440 only when dpi is a whole
  // number.
  EXPECT_DOUBLE_EQ(forms::pixelsToTwips(qRound(dpi)), 1440.0 * qRound(dpi) / dpi);
  if (qFuzzyCompare(dpi, 96.0)) {
    // At 96 dpi a pixel is 15 twips, so 540 / 15 = 36.
    EXPECT_EQ(forms::twipsToPixels(540), 36);
    EXPECT_DOUBLE_EQ(forms::pixelsToTwips(1), 15.0);
  }
}

}  // namespace
