// LibreOffice Writer as the peer: RTF we write opens there with the same text and formats, and
// RTF it writes reads into our box with the same.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/tests/RtfTestDocs.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace richtext;
using namespace richtext::test;
using testsupport::readFile;

// Each test in this fixture is skipped when no soffice executable is found on the search path;
// otherwise convert() runs that program on files under the fixture's temporary root and hands back
// what it wrote.
class LibreOfficePeer : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    soffice_ = QStandardPaths::findExecutable("soffice");
    // GTEST_SKIP in SetUp also skips the test body, so soffice_ is never empty once a test runs.
    if (soffice_.isEmpty()) GTEST_SKIP() << "needs LibreOffice Writer (Debian package libreoffice-writer-nogui)";
  }

  // Converts `inputs` with one soffice run (its own profile: parallel runs that share one lose
  // files silently); returns the paths written, empty for a conversion that made nothing.
  QStringList convert(const QStringList& inputs, const QString& to, const QString& extension) {
    // All conversions write into one lo-out folder, so a later convert() call finds earlier
    // outputs beside its own.
    const QString out = path("lo-out");
    QDir().mkpath(out);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The -env:UserInstallation argument points soffice at a profile folder under the test root;
    // the `to` argument picks the filter, and for "txt:Text (encoded):UTF8" it also picks the
    // encoding.
    p.start(soffice_, QStringList{"-env:UserInstallation=file://" + path("lo-profile"), "--headless", "--convert-to",
                                  to, "--outdir", out} +
                          inputs);
    // After two minutes the process is killed and reaped so it does not outlive the test, the test
    // is marked failed, and an empty list is returned.
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << "soffice did not finish";
      return {};
    }
    QStringList results;
    for (const QString& in : inputs) {
      // soffice names each output after its input's complete base name with the new extension, so
      // ours.rtf converted with extension "txt" becomes lo-out/ours.txt.
      const QString result = out + '/' + QFileInfo(in).completeBaseName() + '.' + extension;
      // A missing output becomes an empty string rather than being dropped, so results[i] always
      // belongs to inputs[i].
      results << (QFile::exists(result) ? result : QString());
    }
    return results;
  }

  QString soffice_;
};

// Returns the first run whose text contains `text`, or a default TextRun when none does, so a
// failed lookup shows up as a readable mismatch in EXPECT_EQ.
TextRun runWith(const QTextDocument& doc, const QString& text) {
  for (const TextRun& r : runsOf(doc))
    if (r.text.contains(text)) return r;
  return {};
}

// Encodes a solid-colour image of the given size as PNG bytes in memory, with no file involved.
QByteArray pngOf(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// One saved file is converted twice: to UTF-8 text to compare the plain text, and back to RTF to
// read through our reader and compare runs, alignments and pictures.
TEST_F(LibreOfficePeer, OurRtfOpensThereWithTheSameTextAndFormats) {
  RichTextBox box;
  box.setTextRTF(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}{\\f1 Liberation Mono;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\pard\\qc\\f0\\fs36\\b\\cf1 Centred red title\\par"
      "\\pard\\qr\\f1\\fs20\\b0\\i\\ul\\cf0 right italic underlined\\i0\\ulnone  \\strike\\cf2 struck blue\\par"
      "\\pard\\ql\\f0\\fs24\\strike0\\cf0 caf\\'e9 \\u1046? tab\\tab end\\par picture: }");
  // The caret goes to the end so that the paste lands after "picture: ".
  box.moveCursor(QTextCursor::End);
  QImage picture(48, 24, QImage::Format_RGB32);
  picture.fill(Qt::green);
  auto* mime = new QMimeData;
  mime->setImageData(picture);
  // The clipboard takes ownership of mime, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
  box.paste();
  const QString ours = path("ours.rtf");
  box.SaveFile(ours);

  const QStringList text = convert({ours}, "txt:Text (encoded):UTF8", "txt");
  ASSERT_FALSE(text[0].isEmpty());
  QString theirText = QString::fromUtf8(readFile(text[0]));
  // Any U+FEFF byte order mark in the exported text is removed, so only the document text is
  // compared.
  theirText.remove(QChar(0xFEFF));
  EXPECT_EQ(theirText.trimmed().toStdString(), QString::fromUtf8("Centred red title\nright italic underlined struck blue\n"
                                                        "café Ж tab\tend\npicture:")
                                                   .toStdString());

  const QStringList rtf = convert({ours}, "rtf", "rtf");
  ASSERT_FALSE(rtf[0].isEmpty());
  QTextDocument theirs;
  readRtf(readFile(rtf[0]), theirs);
  // TextRun holds text, font, size in points, bold, italic, underline, strike and colour as
  // 0xRRGGBB; \fs36 counts half points, so the expected size is 18.
  EXPECT_EQ(runWith(theirs, "Centred red title"), (TextRun{"Centred red title", "Liberation Sans", 18, true, false, false, false, 0xFF0000}));
  EXPECT_EQ(runWith(theirs, "right italic"), (TextRun{"right italic underlined", "Liberation Mono", 10, false, true, true}));
  EXPECT_EQ(runWith(theirs, "struck"), (TextRun{"struck blue", "Liberation Mono", 10, false, false, false, true, 0x0000FF}));
  // alignmentsOf gives one letter per paragraph, so "crl" means centred, right and left, matching
  // \qc, \qr and \ql in the source.
  EXPECT_EQ(alignmentsOf(theirs).left(3), "crl");
  // The pasted 48 by 24 image must come back from LibreOffice's RTF at that same size.
  EXPECT_EQ(picturesOf(theirs), std::vector<QSize>{QSize(48, 24)});
}

// The fixture's @PNG@ placeholder is replaced by base64 PNG data, so the fodt document carries a
// real picture before LibreOffice turns it into RTF.
TEST_F(LibreOfficePeer, TheirRtfReadsIntoTheBoxWithTheSameFormats) {
  QByteArray fodt = readFile(TALLOWBY_TEST_DATA "/data/libreoffice/formatted.fodt");
  ASSERT_FALSE(fodt.isEmpty());
  fodt.replace("@PNG@", pngOf(QSize(30, 15), Qt::blue).toBase64());
  const QString source = writeFile("formatted.fodt", fodt);
  const QStringList rtf = convert({source}, "rtf", "rtf");
  ASSERT_FALSE(rtf[0].isEmpty());

  RichTextBox box;
  box.LoadFile(rtf[0], RichTextBox::rtfRTF);
  const QTextDocument& doc = *box.document();
  // Text() joins paragraphs with CRLF; the picture's object replacement character is removed
  // before the comparison.
  EXPECT_EQ(box.Text().remove(QChar(QChar::ObjectReplacementCharacter)).toStdString(),
            QString::fromUtf8("Big red title\r\nright italic underlined struck blue café Ж\r\npicture: \r\n"
                    "first bullet\r\nsecond bullet")
                .toStdString());
  EXPECT_EQ(runWith(doc, "Big red title"), (TextRun{"Big red title", "Liberation Serif", 18, true, false, false, false, 0xFF0000}));
  EXPECT_EQ(runWith(doc, "right italic"), (TextRun{"right italic underlined", "Liberation Mono", 10, false, true, true}));
  EXPECT_EQ(runWith(doc, "struck"), (TextRun{"struck blue", "Liberation Serif", 12, false, false, false, true, 0x0000FF}));
  EXPECT_EQ(alignmentsOf(doc).left(3), "crl");
  // The embedded PNG is 30 by 15 pixels, but the expected size is 96 by 48, so the size shown is
  // not the image's pixel size.
  EXPECT_EQ(picturesOf(doc), std::vector<QSize>{QSize(96, 48)});
  // Blocks 3 and 4 are the two bullet paragraphs, and they must share one QTextList.
  EXPECT_NE(doc.findBlockByNumber(3).textList(), nullptr);
  EXPECT_EQ(doc.findBlockByNumber(3).textList(), doc.findBlockByNumber(4).textList());

  // Through the box's members, as the editor reads them.
  box.setSelStart(0);
  // This selects the first three characters, "Big", of the red title.
  box.setSelLength(3);
  EXPECT_EQ(box.SelBold(), true);
  // The box reports colours as 0xBBGGRR, so red reads back as 0xFF, the reverse of TextRun's
  // 0xFF0000.
  EXPECT_EQ(box.SelColor(), 0xFF);
  EXPECT_EQ(box.SelFontSize(), 18);
  // The box reports a centred paragraph as 2; the selection tests expect 1 for a right-aligned
  // one.
  EXPECT_EQ(box.SelAlignment(), 2);
}

}  // namespace
