// The printed day: the document as text, a real print read back from its PDF, and the failures.
#include <QDir>
#include <QPushButton>
#include <QProcess>

#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "programs/calendar/modPrint.h"
#include "programs/calendar/tests/CalendarFixture.h"
#include "programs/common/PrintDocument.h"

using calendarapp::modPrint::DayDocument;
using common::ToRtfLines;

namespace {

// The header that PrintHeader gives, then CR LF, the language, and a plain font at \fs28 (RTF
// sizes are half-points, so 14 points).
const QString kHead = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}{\\colortbl\\red0\\green0"
    "\\blue0;}\r\n\\deflang1033\\pard\\plain\\f0\\fs28\\cf0\r\n");

struct DocRow {
  const char* name;
  QDate date;
  QString notes;
  QString body;  // what follows the heading's " \pard..." part
};

class DayDocumentTest : public ::testing::TestWithParam<DocRow> {};

// Each case checks the whole document: the header, the bold date heading, the switch to 12-point
// text with two paragraph breaks, the notes, then a closing \par and brace.
TEST_P(DayDocumentTest, IsBuiltPieceByPiece) {
  const DocRow& row = GetParam();
  EXPECT_EQ(DayDocument(row.date, row.notes).toStdString(),
            (kHead + QStringLiteral("\\b Thursday, March 5, 2026 \\pard\\plain\\f0\\fs24\\cf0 \\par \\par ") + row.body +
             QStringLiteral("\r\n\\par }"))
                .toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DayDocumentTest,
    ::testing::Values(DocRow{"empty_notes", QDate(2026, 3, 5), QString(), QString()},
                      DocRow{"two_lines_keep_their_line_feed", QDate(2026, 3, 5), QStringLiteral("one\r\ntwo"),
                             QStringLiteral("one \\par \ntwo")},
                      // Mended: text that RTF reads as its own syntax is escaped.
                      DocRow{"braces_and_backslash", QDate(2026, 3, 5), QStringLiteral("a {b} c:\\d"),
                             QStringLiteral("a \\{b\\} c:\\\\d")},
                      DocRow{"outside_code_page_1252", QDate(2026, 3, 5), QStringLiteral("caf\u00e9 \u0416 \u20ac"),
                             QStringLiteral("caf\u00e9 \\u1046? \u20ac")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToRtfLines, ReplacesEveryCarriageReturnAndKeepsTheRest) {
  // Both the lone CR and the CR of CR LF are replaced; the lone LF is kept.
  EXPECT_EQ(ToRtfLines(QStringLiteral("a\r\nb\rc\nd"), QStringLiteral(" \\par ")),
            QStringLiteral("a \\par \nb \\par c\nd"));
}

class PrintDayTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    // The environment variable points printing at this test's prints directory, where each print
    // is found as a PDF.
    qputenv("TALLOWBY_PRINT_DIR", path(QStringLiteral("prints")).toLocal8Bit());
    QDir().mkpath(path(QStringLiteral("prints")));
  }
  void TearDown() override {
    // It is unset so that later tests do not inherit it.
    qunsetenv("TALLOWBY_PRINT_DIR");
    CalendarFixture::TearDown();
  }
  QStringList pdfs() const { return QDir(path(QStringLiteral("prints"))).entryList({QStringLiteral("*.pdf")}); }
};

TEST_F(PrintDayTest, PrintsTheHeadingAndTheNotes) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-05", "Dentist {10:00}\r\nC:\\notes"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 5));
  // OK answers the printer dialog.
  script_->answer(forms::vbOK);  // the printer dialog
  form.cmdPrint->click();
  ASSERT_EQ(pdfs().size(), 1) << messages().join(u'|').toStdString();
  QProcess text;
  // pdftotext with "-" writes the text to standard output. The braces and backslash in the notes
  // must print as themselves, not as RTF syntax.
  text.start(QStringLiteral("pdftotext"), {QDir(path(QStringLiteral("prints"))).filePath(pdfs()[0]), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("Thursday, March 5, 2026"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Dentist {10:00}"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("C:\\notes"))) << printed.toStdString();
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintDayTest, CancellingThePrinterDialogPrintsNothingAndSaysNothing) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-05", "x"}});
  auto& form = startWith(file);
  pick(QDate(2026, 3, 5));
  // Cancelling the printer dialog must leave no PDF and show no message.
  script_->cancel();
  form.cmdPrint->click();
  EXPECT_TRUE(pdfs().isEmpty());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintDayTest, AFailureSaysSoAndTheDebugBoxComesFirstInDebugMode) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-05", "x"}});
  setSetting(QStringLiteral("Debug_mode"), QStringLiteral("True"));
  auto& form = startWith(file);
  pick(QDate(2026, 3, 5));
  // A date box that cannot be converted makes printing fail; the debug box must then carry error
  // number 13.
  form.txtDate->setText(QStringLiteral("not a date"));  // CDate fails
  form.cmdPrint->click();
  const QStringList shown = messages();
  // Debug mode puts the debug box first, followed by the critical failure message.
  ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("13"))) << shown[0].toStdString();
  EXPECT_EQ(shown[1], QStringLiteral("Printing of date and notes failed\r\nPlease check your print settings\r\n"
                                     "If error presists please contact customer support"));
  EXPECT_EQ(script_->asked().back().style, forms::vbCritical);
}

}  // namespace
