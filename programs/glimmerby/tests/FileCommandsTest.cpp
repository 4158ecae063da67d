// The file commands: every picture kind opens, what is no picture is refused with a message, save
// reopens the saved file, copy and paste go through the clipboard, the start-up records its values.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QMdiSubWindow>

#include "platform/com/Picture.h"
#include "platform/forms/Clipboard.h"
#include "platform/registry/Registry.h"
#include "programs/glimmerby/forms/PictureBox.h"
#include "programs/glimmerby/modGen.h"
#include "programs/glimmerby/tests/ViewerFixture.h"

namespace {

using glimmerby::frmPic;

// A fixture file, the type number Picture::type() should report for it, and its expected kept
// size.
struct Kind {
  const char* fixture;
  int type;
  QSize himetric;
};

class OpenKindTest : public ViewerFixture, public ::testing::WithParamInterface<Kind> {};

// Checks the title, the type, the kept size and the box width at 100%. For example, 1058 ×
// 0.56666666666666 ≈ 599.53 twips. It also checks that there is no message, one counted window and
// a box that renders.
TEST_P(OpenKindTest, OpensInAWindowSizedByItsKeptSize) {
  start();
  const QString path = picture(QLatin1String(GetParam().fixture));
  frmPic* pic = open(path);
  ASSERT_TRUE(pic) << qPrintable(messages().join("|"));
  EXPECT_EQ(path, pic->windowTitle());
  EXPECT_EQ(GetParam().type, pic->Picture()->type());
  EXPECT_EQ(GetParam().himetric, QSize(pic->KeptWidth(), pic->KeptHeight()));
  EXPECT_NEAR(GetParam().himetric.width() * 0.56666666666666, pic->Pbox->Width(), 1e-6);
  EXPECT_GT(pic->Pbox->width(), 0);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(1, main().OpenCount());
  EXPECT_FALSE(pic->Pbox->grab().isNull());
}

// The four kinds decoded as bitmaps share type 1 and a size of 1058 × 794, the metafile is type 2,
// and the icon and the cursor are type 3.
INSTANTIATE_TEST_SUITE_P(Fixtures, OpenKindTest,
                         ::testing::Values(Kind{"small.bmp", 1, {1058, 794}}, Kind{"small.dib", 1, {1058, 794}},
                                           Kind{"small.gif", 1, {1058, 794}}, Kind{"small.jpg", 1, {1058, 794}},
                                           Kind{"small.wmf", 2, {5080, 2540}}, Kind{"small.ico", 3, {423, 423}},
                                           Kind{"small.cur", 3, {423, 423}}),
                         [](const auto& info) {
                           // Dots become underscores, for example small_bmp, because test names
                           // cannot contain dots.
                           return QString::fromLatin1(info.param.fixture).replace('.', '_').toStdString();
                         });

// A file that must be refused, with the text its message should contain.
struct NotAPicture {
  const char* name;
  QByteArray content;  // empty: the file does not exist
  const char* message;
};

class RefusedFileTest : public ViewerFixture, public ::testing::WithParamInterface<NotAPicture> {};

TEST_P(RefusedFileTest, GivesAMessageAndNoWindow) {
  start();
  // Empty content means a path that is never written. Otherwise the content is written under bad/.
  const QString file = GetParam().content.isEmpty() ? path(QStringLiteral("missing.bmp"))
                                                    : writeFile(QStringLiteral("bad/") + GetParam().name, GetParam().content);
  EXPECT_EQ(nullptr, open(file));
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].contains(QLatin1String(GetParam().message))) << qPrintable(messages()[0]);
  // The message must name the refused path.
  EXPECT_TRUE(messages()[0].contains(file));
  EXPECT_EQ(0, main().OpenCount());
  EXPECT_TRUE(main().PicWindows().isEmpty());
}

// Refused files: a missing file, text with a .bmp name, a cut-off gif, a wmf with only a header,
// and a PNG signature, which decodes but is not a listed kind.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(NotAPicture{"missing", {}, "does not exist"},
                      NotAPicture{"notes.bmp", "plain text, not a picture", "cannot be opened"},
                      NotAPicture{"truncated.gif", QByteArray("GIF89a\x28\x00\x1e\x00 cut", 15), "cannot be opened"},
                      NotAPicture{"header_only.wmf", QByteArray("\xd7\xcd\xc6\x9a\0\0", 6), "cannot be opened"},
                      // PNG decodes, but is no kind this viewer opens.
                      NotAPicture{"image.png", QByteArray("\x89PNG\r\n\x1a\n", 8), "cannot be opened"}),
    [](const auto& info) { return QString::fromLatin1(info.param.name).replace('.', '_').toStdString(); });

TEST_F(ViewerFixture, CopyAndPasteGoThroughTheClipboard) {
  start();
  frmPic* source = open(picture(QStringLiteral("small.gif")));
  ASSERT_TRUE(source);
  main().mnuCopy_Click();
  ASSERT_TRUE(forms::Clipboard::GetFormat(forms::vbCFBitmap));
  main().mnuPaste_Click();
  frmPic* pasted = main().ActivePic();
  ASSERT_TRUE(pasted);
  ASSERT_NE(source, pasted);
  EXPECT_EQ(QStringLiteral("Unsaved Picture"), pasted->windowTitle());
  EXPECT_EQ(QString(), pasted->Pic());
  // The pixels are compared after converting both images to ARGB32, so a difference in image
  // format alone does not fail the test.
  EXPECT_EQ(source->Picture()->image().convertToFormat(QImage::Format_ARGB32),
            pasted->Picture()->image().convertToFormat(QImage::Format_ARGB32));
  // The pasted window is counted as a second open window.
  EXPECT_EQ(2, main().OpenCount());
}

// Text on the clipboard is not a picture: paste shows one message and opens no window.
TEST_F(ViewerFixture, PasteWithoutAPictureSaysSo) {
  start();
  forms::Clipboard::SetText(QStringLiteral("just words"));
  main().mnuPaste_Click();
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("no picture")));
  EXPECT_EQ(0, main().OpenCount());
}

// A metafile passed through the clipboard keeps type 2 and its kept width of 5080.
TEST_F(ViewerFixture, MetafileCopiedAndPastedStaysAMetafile) {
  start();
  ASSERT_TRUE(open(picture(QStringLiteral("small.wmf"))));
  main().mnuCopy_Click();
  main().mnuPaste_Click();
  frmPic* pasted = main().ActivePic();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(2, pasted->Picture()->type());
  EXPECT_EQ(5080, pasted->KeptWidth());
}

TEST_F(ViewerFixture, SaveWritesThePictureAndReopensTheSavedFile) {
  start();
  const QString original = picture(QStringLiteral("small.jpg"));
  frmPic* pic = open(original);
  ASSERT_TRUE(pic);
  const QString copy = path(QStringLiteral("out/copy.jpg"));
  script_->answerFile(copy);
  main().mnuSave_Click();
  // Deferred deletes are flushed so the closed original window is gone before the windows are
  // counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The saved file must have exactly the same bytes as the original.
  EXPECT_EQ(testsupport::readFile(original), testsupport::readFile(copy)) << "a file picture keeps its bytes";
  ASSERT_EQ(1, main().PicWindows().size());
  // One window is left, showing the saved copy, and the open count is back to 1.
  EXPECT_EQ(copy, main().PicWindows()[0]->Pic());
  EXPECT_EQ(1, main().OpenCount());
  EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join("|"));
}

TEST_F(ViewerFixture, CancelledSaveChangesNothing) {
  start();
  frmPic* pic = open(picture(QStringLiteral("small.gif")));
  ASSERT_TRUE(pic);
  // A cancelled save dialog leaves the window open and shows no message.
  script_->cancel();
  main().mnuSave_Click();
  EXPECT_EQ(1, main().PicWindows().size());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ViewerFixture, PrintMenuPrintsTheActivePictureAndCancelPrintsNothing) {
  // The print-folder variable points printing at a folder, and each job is expected to appear
  // there as a PDF file.
  qputenv("TALLOWBY_PRINT_DIR", path(QStringLiteral("printed")).toUtf8());
  start();
  ASSERT_TRUE(open(picture(QStringLiteral("small.wmf"))));
  script_->cancel();
  main().mnuPrint_Click();
  const QDir printed(path(QStringLiteral("printed")));
  // A cancelled printer dialog produces no file.
  EXPECT_TRUE(printed.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
  script_->answerPrinter({});
  main().mnuPrint_Click();
  const QStringList pdfs = printed.entryList({QStringLiteral("*.pdf")}, QDir::Files);
  qunsetenv("TALLOWBY_PRINT_DIR");
  ASSERT_EQ(1, pdfs.size());
  EXPECT_TRUE(main().mnuPrint->isEnabled()) << "the commands come back after the print";
  // The text check needs an external PDF text extractor and is skipped without it. The printed
  // metafile is expected to contain "Hello".
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "needs pdftotext";
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {printed.filePath(pdfs[0]), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(text.readAllStandardOutput().contains("Hello"));
}

TEST_F(ViewerFixture, StartUpRecordsItsValuesAndOpensTheCommandLinePicture) {
  const QString file = picture(QStringLiteral("small.bmp"));
  // A picture named on the command line is opened at start-up.
  start({file});
  EXPECT_EQ(1, main().OpenCount());
  EXPECT_EQ(file, main().ActivePic()->Pic());
  const QString key = QStringLiteral("Software\\Tallowby\\Glimmerby");
  // After the first run, FirstRun is stored as the text "False", and the executable name is
  // recorded.
  EXPECT_EQ(QStringLiteral("False"), winreg::readString(winreg::HKEY_CURRENT_USER, key, QStringLiteral("FirstRun"), {}));
  EXPECT_FALSE(winreg::readString(winreg::HKEY_CURRENT_USER, key, QStringLiteral("EXEname"), {}).isEmpty());
  EXPECT_FALSE(main().windowIcon().isNull());
  // ends_ stays 0, so the program did not end after a plain open.
  EXPECT_EQ(0, ends_);
}

TEST_F(ViewerFixture, PrintRequestTakesThePathAfterTheSwitch) {
  // The path is taken with or without quotes, and the switch matches in either case.
  EXPECT_EQ(QStringLiteral("/x/a b.bmp"), glimmerby::modGen::PrintRequest(QStringLiteral("/p /x/a b.bmp")));
  EXPECT_EQ(QStringLiteral("/x/a b.bmp"), glimmerby::modGen::PrintRequest(QStringLiteral("/P \"/x/a b.bmp\"")));
  // A path that merely contains "p" is not a request, and a bare "/p" gives an empty path.
  EXPECT_EQ(QString(), glimmerby::modGen::PrintRequest(QStringLiteral("/x/p.bmp")));
  EXPECT_EQ(QString(), glimmerby::modGen::PrintRequest(QStringLiteral("/p")));
}

TEST_F(ViewerFixture, PrintOnlyCommandLineWithoutAPictureSaysSoAndEnds) {
  // "/p" with a missing file gives one "cannot be printed" message and ends the program once.
  start({QStringLiteral("/p"), path(QStringLiteral("missing.gif"))});
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("cannot be printed")));
  EXPECT_EQ(1, ends_);
}

}  // namespace
