// The printed entry: the document built piece by piece, and a real print read back from its PDF.
#include <QDir>
#include <QProcess>

#include "platform/data/BoundTextBox.h"
#include "programs/rolodane/modEntry.h"
#include "programs/rolodane/tests/RolodaneFixture.h"

namespace {

using Boxes = std::array<QString, rolodane::kFieldCount>;

// The opening every expected document starts with: the name goes in the bold heading and is
// followed by the same break that P holds. An empty name still gives the whole opening, as the
// street-only row shows.
QString head(const QString& name) {
  return QStringLiteral(
             "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}{\\colortbl\\red0"
             "\\green0\\blue0;}\r\n\\deflang1033\\pard\\plain\\f0\\fs36\\cf0\r\n\\b ") +
         name + QStringLiteral(" \\pard\\plain\\f0\\fs24\\cf0 \\par ");
}
// The break that the expected rows put after each section heading. It is the same text that head
// appends after the name.
const QString P = QStringLiteral(" \\pard\\plain\\f0\\fs24\\cf0 \\par ");

// Builds the box array from (index, text) pairs. Any box not listed stays an empty QString, so a
// row names only the fields it fills. Each index must be below rolodane::kFieldCount.
Boxes boxesOf(std::initializer_list<std::pair<int, const char*>> set) {
  Boxes b;
  for (const auto& [i, t] : set) b[size_t(i)] = QString::fromUtf8(t);
  return b;
}

// One table row: the test name (which becomes the gtest suffix), the box texts, and the exact
// document expected for them.
struct DocRow {
  const char* name;
  Boxes boxes;
  QString document;
};

class EntryDocumentTest : public ::testing::TestWithParam<DocRow> {};

// Two checks on the same row. EntryDocument must return the expected text for these boxes, and
// PrintText, called with no arguments, must give that same document. The first check compares
// std::string so that a mismatch prints as readable text.
TEST_P(EntryDocumentTest, IsBuiltPieceByPiece) {
  EXPECT_EQ(rolodane::modEntry::EntryDocument(GetParam().boxes).toStdString(), GetParam().document.toStdString());
  EXPECT_EQ(rolodane::modEntry::PrintText(), GetParam().document);
}

// The rows differ in which boxes are filled. The expected strings show that a street alone gets no
// Address heading, and that city and country with no province are joined with nothing between them
// ("OttawaCanada"). They also show that a CR LF inside Other becomes a paragraph break followed by
// a newline. The lambda at the end turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, EntryDocumentTest,
    ::testing::Values(
        DocRow{"only_a_name", boxesOf({{0, "Ann"}}), head("Ann") + "}"},
        DocRow{"only_a_street_has_no_address_heading", boxesOf({{1, "1 Main St"}}), head("") + "1 Main St \\par }"},
        DocRow{"city_and_country", boxesOf({{0, "Ann"}, {2, "Ottawa"}, {4, "Canada"}}),
               head("Ann") + " \\par \\i Address" + P + "OttawaCanada \\par  \\par }"},
        DocRow{"full_address", boxesOf({{0, "Ann"}, {1, "1 Main"}, {2, "Ottawa"}, {3, "ON"}, {4, "Canada"}, {5, "K1A"}}),
               head("Ann") + " \\par \\i Address" + P + "1 Main \\par Ottawa , ON, Canada \\par K1A \\par  \\par }"},
        DocRow{"phones", boxesOf({{0, "Ann"}, {6, "555-1"}, {8, "555-3"}}),
               head("Ann") + " \\i Phone Numbers" + P + "Phone: \\tab 555-1 \\par Cell: \\tab 555-3 \\par  \\par}"},
        DocRow{"internet", boxesOf({{0, "Ann"}, {10, "x.org"}}),
               head("Ann") + "\\i Internet Connections  " + P + "Webpage: \\tab x.org \\par  \\par }"},
        DocRow{"two_line_other", boxesOf({{0, "Ann"}, {11, "one\r\ntwo"}}),
               head("Ann") + "\\i Additional Info: " + P + "one \\par \ntwo}"},
        // Mended: box text is escaped, so braces and backslashes print as typed.
        DocRow{"brace_and_backslash_in_a_name", boxesOf({{0, "A{b}\\c"}}), head("A\\{b\\}\\\\c") + "}"},
        DocRow{"outside_code_page_1252", boxesOf({{0, "Zoë Ж"}}), head("Zoë \\u1046?") + "}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each test an empty prints folder and points TALLOWBY_PRINT_DIR at it, so the PDFs a print
// writes can be counted and read back.
class PrintEntryTest : public RolodaneFixture {
 protected:
  void SetUp() override {
    RolodaneFixture::SetUp();
    QDir().mkpath(path(QStringLiteral("prints")));
    // The folder is created before the variable names it.
    qputenv("TALLOWBY_PRINT_DIR", path(QStringLiteral("prints")).toLocal8Bit());
  }
  void TearDown() override {
    // Unset before the base teardown, so the variable does not carry over into later tests in the
    // same process.
    qunsetenv("TALLOWBY_PRINT_DIR");
    RolodaneFixture::TearDown();
  }
  // Bare file names, not paths; callers join them with the prints folder.
  QStringList pdfs() const { return QDir(path(QStringLiteral("prints"))).entryList({QStringLiteral("*.pdf")}); }
};

// An entry with braces in its name and a two-line Other is printed for real. The PDF is then
// turned back into text with pdftotext, which must be on the PATH. The Province box is empty, so
// "OttawaCanada" is expected as one word.
TEST_F(PrintEntryTest, PrintsTheEntryAsTyped) {
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann {A} Lee", "1 Main", "Ottawa", "", "Canada", "",
                                                                 "555-1", "", "", "ann@x.org", "", "tea\r\njuice"}}));
  // The script's answer must be queued before the click that opens the printer dialog.
  script_->answer(forms::vbOK);
  form.tbrMain_ButtonClick(QStringLiteral("print"));
  ASSERT_EQ(pdfs().size(), 1u);
  QProcess text;
  // The "-" output argument makes pdftotext write to standard output, which is read below.
  text.start(QStringLiteral("pdftotext"), {QDir(path(QStringLiteral("prints"))).filePath(pdfs()[0]), QStringLiteral("-")});
  // Gives the conversion at most 30 seconds.
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* expected : {"Ann {A} Lee", "Address", "1 Main", "OttawaCanada", "Phone Numbers", "Phone:", "555-1",
                               "Internet Connections", "ann@x.org", "Additional Info:", "tea", "juice"}) {
    EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
  }
}

TEST_F(PrintEntryTest, ACancelledPrinterDialogPrintsNothingSilently) {
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}}));
  script_->cancel();
  form.tbrMain_ButtonClick(QStringLiteral("print"));
  EXPECT_TRUE(pdfs().isEmpty());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintEntryTest, AFailedPrintSaysSo) {
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}}));
  // Prints go into a folder below a plain file: the job cannot be written.
  const QString blocker = writeFile(QStringLiteral("blocker"), "a file, not a folder");
  // Replaces the folder set in SetUp with a path under a plain file. TearDown still unsets the
  // variable.
  qputenv("TALLOWBY_PRINT_DIR", (blocker + QStringLiteral("/prints")).toLocal8Bit());
  script_->answer(forms::vbOK);
  form.tbrMain_ButtonClick(QStringLiteral("print"));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("The entry could not be printed."))) << messages()[0].toStdString();
  // The last prompt put to the script is the error itself, shown with the critical style.
  EXPECT_EQ(script_->asked().back().style, forms::vbCritical);
}

}  // namespace
