#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/tests/RtfTestDocs.h"

namespace {
using namespace richtext;
using namespace richtext::test;

// toRawText keeps paragraph ends as U+2029, which become \n here; a \line stays U+2028.
QString plain(const QTextDocument& doc) { return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n'); }

QString readPlain(const QByteArray& rtf, RtfReadOptions options = {}) {
  QTextDocument doc;
  readRtf(rtf, doc, options);
  return plain(doc);
}

struct TextCase {
  const char* name;
  QByteArray rtf;
  QString text;
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

// Both sides are compared as std::string so a failing case prints readable text.
TEST_P(RtfText, ReadsTheText) { EXPECT_EQ(readPlain(GetParam().rtf).toStdString(), GetParam().text.toStdString()); }

const TextCase kTextCases[] = {
    {"Paragraphs", "{\\rtf1 one\\par two\\par\r\nthree}", "one\ntwo\nthree"},
    {"TrailingParGivesNoEmptyParagraph", "{\\rtf1 one\\par two\\par }", "one\ntwo"},
    {"EmptyParagraphsStay", "{\\rtf1 one\\par\\par two}", "one\n\ntwo"},
    {"SourceLineEndsAreNotText", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"LineTabAndEscapes", "{\\rtf1 a\\line b\\tab c \\\\ \\{ \\}}", QString("a\u2028b\tc \\ { }")},
    {"HexInDefaultCodePage", "{\\rtf1\\ansi caf\\'e9 \\'80}", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac")},
    {"HexInCodePage1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8")},
    {"HexInFontCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Greek;}}\\f1 \\'e1\\f0 \\'e1}",
     QString::fromUtf8("\xce\xb1\xc3\xa1")},
    {"UnicodeSkipsItsFallback", "{\\rtf1 \\u8364?x\\uc2\\u8364\\'80\\'80y}", QString::fromUtf8("\xe2\x82\xac" "x" "\xe2\x82\xac" "y")},
    {"NegativeUnicode", "{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7))},
    {"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUtf8("\xf0\x9f\x98\x80")},
    {"UnknownStarredDestinationSkipped", "{\\rtf1 a{\\*\\unknownthing secret}b}", "ab"},
    {"HeadersAndInfoSkipped", "{\\rtf1{\\info{\\title T}}{\\header H}{\\stylesheet{\\s0 Normal;}}body}", "body"},
    {"ObjectReadThroughResult", "{\\rtf1 a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result r}}b}", "arb"},
    {"FieldResultKept", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
    {"BinarySkipped", "{\\rtf1 a{\\*\\blob\\bin4 }{x}}b}", "ab"},
    {"ListTextSkipped", "{\\rtf1{\\listtext\\'95\\tab}\\ls1 item}", "item"},
    {"ByteOrderMarkBeforeRtf", "\xEF\xBB\xBF{\\rtf1 text}", "text"},
    {"TableRowsBecomeParagraphs", "{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row\\trowd\\cell d\\cell\\row after}",
     "a\tb\n\td\nafter"},
    {"SpecialCharacters", "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\~}",
     QString::fromUtf8("\xe2\x80\x94\xe2\x80\x93\xe2\x80\x98\xe2\x80\x99\xe2\x80\x9c\xe2\x80\x9d\xc2\xa0")},
};
// In BinarySkipped, \bin4 skips the four bytes "}{x}" after its delimiting space, so the braces
// inside them do not count. In TableRowsBecomeParagraphs, cells are joined by tabs and each \row
// ends a paragraph, so the empty first cell of the second row gives "\td".
INSTANTIATE_TEST_SUITE_P(Cases, RtfText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With rawTextIsUtf8, bytes above 127 are read as UTF-8, while \'e9 still goes through the code
// page.
TEST(RtfReader, StringInputTakesCharactersAbove127AsThemselves) {
  const QByteArray typed = QString::fromUtf8("{\\rtf1 Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac \\'e9}").toUtf8();
  EXPECT_EQ(readPlain(typed, {.rawTextIsUtf8 = true}), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac \xc3\xa9"));
  // The same bytes in a file belong to the code page.
  EXPECT_EQ(readPlain("{\\rtf1 \xe9}"), QString::fromUtf8("\xc3\xa9"));
}

// \fs20 gives 10 points, \cf1 and \cf2 index the colour table, and \plain goes back to the default
// font f0 at 12 points.
TEST(RtfReader, CharacterFormats) {
  QTextDocument doc;
  readRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
          "\\f0\\fs20 plain {\\b bold}{\\i italic}{\\ul under\\ulnone line}{\\strike gone}"
          "\\f1\\fs36\\cf1 red\\cf2 blue\\plain  reset}",
          doc);
  const std::vector<TextRun> expected{
      {"plain ", "Arial", 10},
      {"bold", "Arial", 10, true},
      {"italic", "Arial", 10, false, true},
      {"under", "Arial", 10, false, false, true},
      {"line", "Arial", 10},
      {"gone", "Arial", 10, false, false, false, true},
      {"red", "Times New Roman", 18, false, false, false, false, 0xFF0000},
      {"blue", "Times New Roman", 18, false, false, false, false, 0x0000FF},
      {" reset", "Arial", 12},
  };
  EXPECT_EQ(runsOf(doc), expected);
}

// Twips are turned into pixels at 96 per inch: \li1440 gives 96, \ri720 gives 48, \fi-360 gives
// -24, \sb240 gives 16 and \sa120 gives 8.
TEST(RtfReader, ParagraphFormats) {
  QTextDocument doc;
  readRtf("{\\rtf1\\pard\\qc centre\\par\\pard\\qr right\\par\\qj just\\par\\pard\\li1440\\ri720\\fi-360\\sb240\\sa120 "
          "indented\\par\\pard plain}",
          doc);
  // \qj sets justification without a \pard first, and the last two paragraphs start with \pard, so
  // they are left-aligned: "crjll".
  EXPECT_EQ(alignmentsOf(doc), "crjll");
  const QTextBlockFormat f = doc.findBlockByNumber(3).blockFormat();
  EXPECT_DOUBLE_EQ(f.leftMargin(), 96);
  EXPECT_DOUBLE_EQ(f.rightMargin(), 48);
  EXPECT_DOUBLE_EQ(f.textIndent(), -24);
  EXPECT_DOUBLE_EQ(f.topMargin(), 16);
  EXPECT_DOUBLE_EQ(f.bottomMargin(), 8);
}

// The \pntext bullet text is skipped; paragraphs with a \pn group join one list, and a \pard
// paragraph leaves it.
TEST(RtfReader, BulletsBecomeOneList) {
  QTextDocument doc;
  readRtf("{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 one\\par"
          "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}two\\par\\pard after}",
          doc);
  EXPECT_EQ(plain(doc), "one\ntwo\nafter");
  ASSERT_NE(doc.findBlockByNumber(0).textList(), nullptr);
  EXPECT_EQ(doc.findBlockByNumber(0).textList(), doc.findBlockByNumber(1).textList());
  EXPECT_EQ(doc.findBlockByNumber(2).textList(), nullptr);
}

QByteArray hex(const QByteArray& data) { return data.toHex(); }

// Encodes an image into memory in the given format.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return data;
}

QImage testImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

// bmp.mid(14) drops the 14-byte BMP file header and leaves the DIB that \dibitmap holds. Sizes:
// \picwgoal600 and \pichgoal300 twips give 40 by 20; JPEG and DIB without goals keep 20 by 10; the
// metafile's 1440 by 720 give 96 by 48; only \shppict's PNG is read, not \nonshppict.
TEST(RtfReader, PicturesOfEveryKind) {
  const QImage image = testImage(20, 10);
  QByteArray bmp = encoded(image, "BMP");
  const QByteArray dib = bmp.mid(14);
  QTextDocument doc;
  readRtf("{\\rtf1 a{\\pict\\pngblip\\picw20\\pich10\\picwgoal600\\pichgoal300 " + hex(encoded(image, "PNG")) +
              "}b{\\pict\\jpegblip\\picw20\\pich10 " + hex(encoded(image, "JPEG")) + "}c{\\pict\\dibitmap0 " + hex(dib) +
              "}d{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal1440\\pichgoal720 0100090000}"
              "{\\*\\shppict{\\pict\\pngblip " + hex(encoded(image, "PNG")) + "}}{\\nonshppict{\\pict\\wmetafile8 01}}e}",
          doc);
  EXPECT_EQ(plain(doc).remove(QChar::ObjectReplacementCharacter), "abcde");
  const std::vector<QSize> expected{{40, 20}, {20, 10}, {20, 10}, {96, 48}, {20, 10}};
  EXPECT_EQ(picturesOf(doc), expected);
  // Each picture has an image to show (its original bytes are kept apart from it).
  std::vector<QImage> images;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) {
        images.push_back(pictureImage(doc, it.fragment().charFormat().toImageFormat().name()));
        EXPECT_FALSE(images.back().isNull());
      }
    }
  }
  ASSERT_EQ(images.size(), 5u);
  // Pictures 1 and 3 are left out of the red check: JPEG compression may shift the colour, and the
  // metafile is checked for being shown, not for its colours.
  for (size_t i : {0u, 2u, 4u}) EXPECT_EQ(images[i].pixelColor(5, 5), QColor(Qt::red)) << "picture " << i;
  // A name that no picture has gives a null image.
  EXPECT_EQ(pictureImage(doc, "rtfpict:none").isNull(), true);
  // The metafile is shown, visibly, and kept as it was for saving.
  const QByteArray again = writeRtf(doc);
  EXPECT_TRUE(again.contains("\\wmetafile8\\picw2000\\pich1000")) << again.constData();
  EXPECT_TRUE(again.contains("\\jpegblip"));
}

TEST(RtfReader, UndecodablePictureShowsAtItsSizeWithoutALargeImage) {
  // A few bytes asking for eighty inches by forty: the placeholder is drawn small and shown large.
  QTextDocument doc;
  // \picwgoal115200 twips times 96 / 1440 gives 7680 pixels and \pichgoal57600 gives 3840, yet the
  // image behind each picture stays within kMaxPlaceholderPixels.
  readRtf("{\\rtf1 {\\pict\\pngblip\\picwgoal115200\\pichgoal57600 00}{\\pict\\wmetafile8\\picw9000\\pich30 01}}", doc);
  EXPECT_EQ(picturesOf(doc), (std::vector<QSize>{{7680, 3840}, {8000, 30}}));
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().charFormat().isImageFormat()) continue;
      const QImage image = pictureImage(doc, it.fragment().charFormat().toImageFormat().name());
      EXPECT_LE(image.width(), kMaxPlaceholderPixels);
      EXPECT_LE(image.height(), kMaxPlaceholderPixels);
      EXPECT_FALSE(image.isNull());
    }
  }
}

// Whitespace before "{\rtf" is allowed; a cut-off "{\rt" and empty input are not RTF.
TEST(RtfReader, LooksLikeRtf) {
  EXPECT_TRUE(looksLikeRtf("{\\rtf1}"));
  EXPECT_TRUE(looksLikeRtf("\r\n  {\\rtf1}"));
  EXPECT_FALSE(looksLikeRtf("hello"));
  EXPECT_FALSE(looksLikeRtf("{\\rt"));
  EXPECT_FALSE(looksLikeRtf(""));
}

// Damaged files kept as fixtures: each loads what it can, quickly, without crashing.
struct Damaged {
  const char* file;
  QString expectedStart;
};
class DamagedRtf : public ::testing::TestWithParam<Damaged> {};

// Each fixture must load within 5 seconds, start with the expected text, and then go through
// writeRtf without failing.
TEST_P(DamagedRtf, LoadsWhatItCan) {
  QFile f(QStringLiteral(TALLOWBY_TEST_DATA "/data/") + GetParam().file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam().file;
  const QByteArray data = f.readAll();
  QTextDocument doc;
  QElapsedTimer timer;
  timer.start();
  readRtf(data, doc);
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_TRUE(plain(doc).startsWith(GetParam().expectedStart)) << plain(doc).left(80).toStdString();
  writeRtf(doc);  // and what was read can be written
}

const Damaged kDamaged[] = {
    {"unbalanced-braces.rtf", "kept text"},
    {"extra-closing-braces.rtf", "before"},
    {"deep-nesting.rtf", "deep"},
    {"absurd-parameters.rtf", "huge"},
    {"bin-longer-than-file.rtf", "start"},
    {"truncated-in-picture.rtf", "before picture"},
    {"truncated-in-control-word.rtf", "text"},
    {"broken-picture-data.rtf", "a"},
};
// Test names are the file names without extension or hyphens, since gtest accepts only letters,
// digits and underscores; "unbalanced-braces.rtf" becomes "unbalancedbraces".
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedRtf, ::testing::ValuesIn(kDamaged), [](const auto& info) {
  std::string n = info.param.file;
  n = n.substr(0, n.find('.'));
  std::erase(n, '-');
  return n;
});

TEST(RtfWriter, RoundTripKeepsTextFormatsAndPictures) {
  const QByteArray source =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green128\\blue0;}"
      "\\pard\\qc\\f0\\fs28 Title \\b bold\\b0\\par\\pard\\qr\\f1\\fs20\\cf1 green \\i it\\i0\\ul u\\ulnone\\strike s\\strike0"
      "\\par\\pard\\li720 tab\\tab{\\pict\\pngblip " +
      hex(encoded(testImage(8, 4), "PNG")) +
      "} braces \\{\\}\\\\ \\u8364? \\u1046? caf\\'e9}";
  QTextDocument doc;
  readRtf(source, doc);
  const QByteArray written = writeRtf(doc);
  ASSERT_TRUE(written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << written.constData();
  QTextDocument again;
  readRtf(written, again);
  EXPECT_EQ(plain(again), plain(doc));
  EXPECT_EQ(runsOf(again), runsOf(doc));
  EXPECT_EQ(alignmentsOf(again), "crl");
  EXPECT_EQ(picturesOf(again), picturesOf(doc));
  EXPECT_DOUBLE_EQ(again.findBlockByNumber(2).blockFormat().leftMargin(), 48);
  EXPECT_TRUE(written.contains("\\u1046?"));  // outside 1252
  EXPECT_TRUE(written.contains("\\'80"));     // the euro sign is in 1252
}

}  // namespace
