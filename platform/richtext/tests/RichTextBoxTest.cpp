/*
 * Drives RichTextBox through its own properties: selection positions that count CRLF line ends,
 * Sel* formats that read as no value over mixed text, the Change and SelChange signals, loading
 * and saving plain text and RTF files, pasting pictures, keyboard shortcuts, and the dispatch
 * interface. Failures arrive as com::Error exceptions, and errorOf turns them into their numbers.
 * The kMixed document gives each selection case a known mix of fonts, sizes, styles, colours and
 * alignments.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/com/Error.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextDispatch.h"
#include "platform/richtext/tests/RtfTestDocs.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace richtext;
using testsupport::readFile;

// Runs f and returns the number of the com::Error it throws, or 0 when nothing is thrown;
// exceptions of any other type pass through.
int32_t errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e.number;
  }
  return 0;
}

// "one " plain, "two" bold red 14pt Arial centred, then a plain right-aligned paragraph.
const char* kMixed =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs20 one {\\f1\\fs28\\b\\i\\ul\\strike\\cf1 two}\\par\\pard\\qr three}";

// Expected values for a single selection; std::nullopt means the selected text mixes values, so
// the property reads as no value.
struct SelCase {
  const char* name;
  int start, length;
  std::optional<QString> font;
  std::optional<double> size;
  std::optional<bool> bold;
  std::optional<int32_t> color;
  std::optional<int> alignment;
};

class Selection : public ::testing::TestWithParam<SelCase> {};

TEST_P(Selection, ReadsEachPropertyOrNoValue) {
  RichTextBox box;
  box.setTextRTF(kMixed);
  const SelCase& c = GetParam();
  box.setSelStart(c.start);
  box.setSelLength(c.length);
  EXPECT_EQ(box.SelFontName(), c.font);
  EXPECT_EQ(box.SelFontSize(), c.size);
  EXPECT_EQ(box.SelBold(), c.bold);
  EXPECT_EQ(box.SelItalic(), c.bold);  // italic, underline and strike-through go with bold here
  EXPECT_EQ(box.SelUnderline(), c.bold);
  EXPECT_EQ(box.SelStrikeThru(), c.bold);
  EXPECT_EQ(box.SelColor(), c.color);
  EXPECT_EQ(box.SelAlignment(), c.alignment);
}

// Text is "one two\r\nthree": "two" is 4..6, the paragraph end 7..8, "three" 9..13.
const SelCase kSelCases[] = {
    {"PlainWord", 0, 3, "Courier New", 10, false, 0, 2},
    {"FormattedWord", 4, 3, "Arial", 14, true, 0xFF, 2},
    {"MixedRun", 2, 4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2},
    {"CaretInsideFormattedWord", 6, 0, "Arial", 14, true, 0xFF, 2},
    {"AcrossParagraphs", 4, 7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"SecondParagraph", 9, 5, "Courier New", 10, false, 0, 1},
};
// Worked case: MixedRun selects 2..5, "e tw", which mixes plain 10-point Courier New (\fs20) with
// bold 14-point Arial (\fs28), so every character property is nullopt, but the alignment is still
// 2 because both lie in the centred paragraph; AcrossParagraphs reaches "three", so the alignment
// is mixed too.
INSTANTIATE_TEST_SUITE_P(Cases, Selection, ::testing::ValuesIn(kSelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextBox, TextHasCrlfAndPositionsCountThem) {
  RichTextBox box;
  // Line ends written as LF, CRLF or a lone CR all come back as CRLF.
  box.setText("one\ntwo\r\nthree\rfour");
  EXPECT_EQ(box.Text(), "one\r\ntwo\r\nthree\r\nfour");
  // "one\r\n" takes five positions, so "two" starts at 5.
  box.setSelStart(5);  // "two"
  box.setSelLength(3);
  EXPECT_EQ(box.SelText(), "two");
  box.setSelStart(0);
  box.setSelLength(8);
  EXPECT_EQ(box.SelText(), "one\r\ntwo");
  EXPECT_EQ(box.SelLength(), 8);
  box.setSelStart(4);  // inside the CRLF: to the end of "one"
  EXPECT_EQ(box.SelStart(), 3);
  // A start past the end is clamped to the length of Text().
  box.setSelStart(1000);
  EXPECT_EQ(box.SelStart(), int(box.Text().size()));
  // A negative start raises error 380 instead of being clamped.
  EXPECT_EQ(errorOf([&] { box.setSelStart(-1); }), 380);
}

TEST(RichTextBox, SelTextReplacesAndKeepsUndo) {
  RichTextBox box;
  box.setText("Hello world");
  // setText is not pushed onto the undo stack, so undo leaves the text as it is.
  box.undo();  // setting the text is no edit to undo
  EXPECT_EQ(box.Text(), "Hello world");
  box.setSelStart(6);
  box.setSelLength(5);
  box.setSelText("there\r\nfriend");
  EXPECT_EQ(box.Text(), "Hello there\r\nfriend");
  // The caret lands after the inserted text: 6 plus 13 characters ("there", CRLF, "friend") gives
  // 19, with nothing selected.
  EXPECT_EQ(box.SelStart(), 19);
  EXPECT_EQ(box.SelLength(), 0);
  // The whole replacement is undone in one step.
  box.undo();
  EXPECT_EQ(box.Text(), "Hello world");
  box.redo();
  EXPECT_EQ(box.Text(), "Hello there\r\nfriend");
}

TEST(RichTextBox, SettingFormatsAppliesToSelectionOrCaret) {
  RichTextBox box;
  box.setTextRTF(kMixed);
  box.setSelStart(0);
  // Fourteen positions cover all of "one two\r\nthree" (3 + 1 + 3 + 2 + 5).
  box.setSelLength(14);
  box.setSelBold(true);
  // The colour is given as 0xBBGGRR, so 0xFF0000 is blue.
  box.setSelColor(0xFF0000);  // blue
  box.setSelAlignment(RichTextBox::rtfCenter);
  EXPECT_EQ(box.SelBold(), true);
  EXPECT_EQ(box.SelColor(), 0xFF0000);
  EXPECT_EQ(box.SelAlignment(), 2);
  // The selection still mixes Courier New and Arial, so the font name reads as no value.
  EXPECT_EQ(box.SelFontName(), std::nullopt);
  box.setSelFontName(std::nullopt);  // Null: nothing changes, no error
  box.setSelBold(std::nullopt);
  EXPECT_EQ(box.SelFontName(), std::nullopt);
  box.setSelFontName("DejaVu Serif");
  box.setSelFontSize(72);
  EXPECT_EQ(box.SelFontName(), "DejaVu Serif");
  EXPECT_EQ(box.SelFontSize(), 72);

  // With nothing selected the caret's format is read and set; what is typed next takes it.
  box.setSelStart(int32_t(box.Text().size()));
  // With an empty selection the caret's format is changed, and the next typed text takes it.
  box.setSelItalic(false);
  box.setSelUnderline(true);
  EXPECT_EQ(box.SelUnderline(), true);
  box.setSelText("x");
  box.setSelStart(int32_t(box.Text().size()) - 1);
  box.setSelLength(1);
  EXPECT_EQ(box.SelUnderline(), true);
  EXPECT_EQ(box.SelItalic(), false);
}

TEST(RichTextBox, AlignmentTouchesEveryParagraphOfTheSelection) {
  RichTextBox box;
  // The positions are a=0, CRLF=1..2, b=3, CRLF=4..5, c=6.
  box.setText("a\r\nb\r\nc");
  box.setSelStart(2);  // from the end of "a" ...
  box.setSelLength(3);  // ... into "b"
  // The selection 2..4 touches paragraphs "a" and "b" only, so "c" stays left-aligned: "rrl".
  box.setSelAlignment(RichTextBox::rtfRight);
  EXPECT_EQ(test::alignmentsOf(*box.document()), "rrl");
}

TEST(RichTextBox, ChangeAndSelChangeSignals) {
  RichTextBox box;
  QSignalSpy change(&box, &RichTextBox::Change);
  QSignalSpy sel(&box, &RichTextBox::SelChange);
  box.setText("abc def");
  EXPECT_GE(change.count(), 1);
  change.clear();
  box.setSelStart(4);
  box.setSelLength(3);
  EXPECT_GE(sel.count(), 1);
  // Moving the selection fires SelChange but not Change.
  EXPECT_EQ(change.count(), 0);
  box.setSelBold(true);  // a change of format only
  EXPECT_GE(change.count(), 1);
  change.clear();
  box.setTextRTF("{\\rtf1 x}");
  // Replacing the whole text from RTF fires Change exactly once.
  EXPECT_EQ(change.count(), 1);
  change.clear();
  box.setSelText("y");
  EXPECT_GE(change.count(), 1);
}

class RichTextFiles : public testsupport::TempRootTest {};

// Loading and saving as plain text must give back the same bytes: the line-end style, a missing
// final line end, a byte order mark and an empty file all survive.
TEST_F(RichTextFiles, PlainTextRoundTripsExactly) {
  const QByteArray cases[] = {
      "line one\nline\ttwo\n\nlast\n",
      "windows\r\nlines\r\n",
      QString::fromUtf8("\xc3\xbc\xe2\x82\xac \xf0\x9f\x98\x80 no final line end").toUtf8(),
      "\xEF\xBB\xBF" "with a byte order mark\n",
      "",
  };
  // Each case gets a new box, so nothing carries over from the previous file.
  for (const QByteArray& data : cases) {
    RichTextBox box;
    const QString in = writeFile("in.txt", data);
    box.LoadFile(in, RichTextBox::rtfText);
    box.SaveFile(path("out.txt"), RichTextBox::rtfText);
    EXPECT_EQ(readFile(path("out.txt")), data);
  }
}

// The RTF is saved with the writer's header, and loading it fires a single Change and leaves
// nothing to undo.
TEST_F(RichTextFiles, RichTextSavedAndLoaded) {
  RichTextBox box;
  box.setTextRTF(kMixed);
  const QString file = path("doc.rtf");
  box.SaveFile(file);
  EXPECT_TRUE(readFile(file).startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
  RichTextBox other;
  QSignalSpy change(&other, &RichTextBox::Change);
  other.LoadFile(file, RichTextBox::rtfRTF);
  EXPECT_EQ(change.count(), 1);
  other.undo();
  EXPECT_EQ(other.Text(), "one two\r\nthree");
  EXPECT_EQ(test::runsOf(*other.document()), test::runsOf(*box.document()));
  // As plain text the same file shows its RTF source.
  other.LoadFile(file, RichTextBox::rtfText);
  EXPECT_TRUE(other.Text().startsWith("{\\rtf1"));
}

// The generated file grows to 2 << 20 bytes, 2 MiB, of paragraphs; a 1 ms timer that ticks during
// LoadFile shows that the event loop ran while the file was read.
TEST_F(RichTextFiles, ALargeFileLetsTheWindowsPaintWhileItIsRead) {
  QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
  for (int i = 0; rtf.size() < (2 << 20); ++i)
    rtf += "Paragraph " + QByteArray::number(i) + " with {\\b bold} and {\\i italic} words.\\par\n";
  rtf += "}";
  const QString file = writeFile("large.rtf", rtf);
  RichTextBox box;
  int ticks = 0;
  QTimer clock;  // stands for anything the program keeps drawing, such as a status bar clock
  QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
  clock.start(1);
  box.LoadFile(file, RichTextBox::rtfRTF);
  EXPECT_GT(ticks, 0) << "the event loop turned during the load";
  EXPECT_TRUE(box.Text().endsWith("italic words."));
}

// Error 321 means the file is not RTF when RTF was asked for, 53 a missing file, and 75 a path
// that cannot be written; after each failed load the old text is kept.
TEST_F(RichTextFiles, FailuresRaiseAndLoseNothing) {
  RichTextBox box;
  box.setText("keep me");
  const QString notRtf = writeFile("notes.rtf", "just some text");
  EXPECT_EQ(errorOf([&] { box.LoadFile(notRtf, RichTextBox::rtfRTF); }), 321);
  EXPECT_EQ(box.Text(), "keep me");
  EXPECT_EQ(errorOf([&] { box.LoadFile(path("missing.rtf")); }), 53);
  EXPECT_EQ(box.Text(), "keep me");

  EXPECT_EQ(errorOf([&] { box.SaveFile(path("no/such/folder") + "/x.rtf"); }), 75);
  QDir().mkpath(path("a folder.rtf"));
  EXPECT_EQ(errorOf([&] { box.SaveFile(path("a folder.rtf")); }), 75);

  // A save that fails leaves the old file as it was and no temporary file behind.
  const QString target = writeFile("locked/old.rtf", "old content");
  // The folder becomes read and execute only for its owner; if a probe file can still be created,
  // the process can write anywhere and the test is skipped.
  QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFile(path("locked/probe")).open(QIODevice::WriteOnly)) GTEST_SKIP() << "running with rights to any folder";
  EXPECT_EQ(errorOf([&] { box.SaveFile(target); }), 75);
  EXPECT_EQ(readFile(target), "old content");
  EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files), QStringList{"old.rtf"});
}

// The clipboard holds an image and an empty text; the picture is pasted in place of "cd"
// (positions 2..3), shows as one object replacement character, and one undo removes it.
TEST(RichTextBox, PastedPictureWinsOverTextAndReplacesTheSelection) {
  RichTextBox box;
  box.setText("abcdef");
  box.setSelStart(2);
  box.setSelLength(2);
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  auto* mime = new QMimeData;
  mime->setImageData(image);
  mime->setText("");
  QApplication::clipboard()->setMimeData(mime);
  box.paste();
  EXPECT_EQ(box.Text(), QString("ab") + QChar(QChar::ObjectReplacementCharacter) + "ef");
  EXPECT_EQ(test::picturesOf(*box.document()), std::vector<QSize>{QSize(30, 20)});
  EXPECT_TRUE(box.TextRTF().contains("\\pngblip"));
  box.undo();
  EXPECT_EQ(box.Text(), "abcdef");
}

// Real key events need a shown and active window; Ctrl+Z has to change the text and Ctrl+Y has to
// bring "abc" back, then Ctrl+A, Ctrl+X and two Ctrl+V paste the cut text twice.
TEST(RichTextBox, OwnKeysUndoRedoSelectCutPaste) {
  // Also run under xcb by the richtext_keys_xcb test, where Qt has no Ctrl+Y of its own.
  QWidget window;
  auto* box = new RichTextBox(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  box->setFocus();
  QTest::keyClicks(box, "abc");
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(box->Text(), "abc");
  QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box->Text(), "abc");
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box->SelLength(), 3);
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box->Text(), "");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->Text(), "abcabc");
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "abcabc");
}

// Properties are set and read by dispid; setting SelText leaves the caret at 3, an unknown id
// raises kNoSuchMember, and once the box is destroyed the dispatch pointer still answers but
// raises 91.
TEST(RichTextBox, DispatchFace) {
  auto box = std::make_unique<RichTextBox>();
  com::DispatchPtr d = box->dispatch();
  d->let(dispid::Text, "Teh cat\r\nsat");
  EXPECT_EQ(d->get(dispid::Text).toString(), "Teh cat\r\nsat");
  d->let(dispid::SelStart, 0);
  d->let(dispid::SelLength, 3);
  EXPECT_EQ(d->get(dispid::SelText).toString(), "Teh");
  d->let(dispid::SelText, "The");
  EXPECT_EQ(box->Text(), "The cat\r\nsat");
  EXPECT_EQ(d->get(dispid::SelStart).toLong(), 3);
  EXPECT_EQ(d->typeInfo().member("SelLength")->id, dispid::SelLength);
  EXPECT_EQ(errorOf([&] { d->get(99); }), com::err::kNoSuchMember);
  box.reset();
  EXPECT_EQ(errorOf([&] { d->get(dispid::Text); }), 91);
}

}  // namespace
