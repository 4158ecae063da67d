// The picture window: icon and caption, zoom arithmetic in twips, the resize rule, the zoom box,
// activation and the close question.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/com/Picture.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/KeyedStatusBar.h"
#include "programs/glimmerby/forms/PictureBox.h"
#include "programs/glimmerby/tests/ViewerFixture.h"

namespace {

using glimmerby::frmPic;

struct IconCase {
  const char* name;
  const char* fixture;
  const char* fileName;
  const char* key;  // "" when the window keeps the icon it had
};

class PictureIconTest : public ViewerFixture, public ::testing::WithParamInterface<IconCase> {};

// Copies the fixture under the case's file name, opens it, and checks that both the caption and
// Pic() hold the full path. It then compares the window icon's cacheKey with each of seven
// image-list icons: only the icon named by the case's key may match. "SCAN.BMP" must match "bmp"
// alone.
TEST_P(PictureIconTest, IconComesFromTheLastThreeLettersInLowerCase) {
  start();
  const IconCase& c = GetParam();
  const QString path = picture(QLatin1String(c.fixture), QLatin1String(c.fileName));
  frmPic* pic = open(path);
  ASSERT_TRUE(pic);
  EXPECT_EQ(path, pic->windowTitle());
  EXPECT_EQ(path, pic->Pic());
  const QString key = QLatin1String(c.key);
  // With an empty key every comparison must come out unequal, so a ".jpeg" window shares its icon
  // with none of these seven.
  for (const char* other : {"jpg", "gif", "ico", "cur", "wmf", "bmp", "dib"}) {
    const bool same = pic->windowIcon().cacheKey() == main().imlPicIcons.icon(other).cacheKey();
    EXPECT_EQ(other == key, same) << other;
  }
}

// The lambda turns each case's name into the test-name suffix, so names must stay letters, digits
// and underscores as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureIconTest,
    ::testing::Values(IconCase{"jpeg_has_no_kind_icon", "small.jpg", "photo.jpeg", ""},
                      IconCase{"upper_case_BMP_gets_the_bitmap_icon", "small.bmp", "SCAN.BMP", "bmp"},
                      IconCase{"dib", "small.dib", "plain.dib", "dib"},
                      IconCase{"mixed_case_Wmf", "small.wmf", "Drawing.Wmf", "wmf"},
                      // The name decides the icon; the content decides how it is read.
                      IconCase{"jpeg_named_gif", "small.jpg", "misnamed.gif", "gif"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged ".bmp" still moves the path, the caption and the icon to the new name. The picture
// shown before, which is 1058 twips wide, stays, and no message is shown. An empty path afterwards
// clears Pic() but leaves the caption as it was.
TEST_F(ViewerFixture, SetPicSkipsWhatFailsSilently) {
  start();
  frmPic* pic = open(picture(QStringLiteral("small.gif")));
  ASSERT_TRUE(pic);
  const QString damaged = writeFile(QStringLiteral("pictures/damaged.bmp"), "BM but nothing more");
  pic->SetPic(damaged);
  EXPECT_EQ(damaged, pic->Pic());
  EXPECT_EQ(damaged, pic->windowTitle());
  EXPECT_EQ(pic->windowIcon().cacheKey(), main().imlPicIcons.icon(QStringLiteral("bmp")).cacheKey());
  EXPECT_EQ(1058, pic->KeptWidth()) << "the picture shown before stays";
  EXPECT_TRUE(pic->Picture());
  EXPECT_TRUE(messages().isEmpty());
  pic->SetPic(QString());
  EXPECT_EQ(QString(), pic->Pic());
  EXPECT_EQ(damaged, pic->windowTitle()) << "an empty path stops after the first step";
}

// A 40 x 30 pixel bitmap keeps 1058 x 794 twips, so its box is narrower than 1680. The frame is
// still 1680 twips wide, and its height is the box height plus 500 twips, converted with the
// vertical ratio.
TEST_F(ViewerFixture, NarrowPictureStillGivesAWindow1680TwipsWide) {
  start();
  frmPic* pic = open(picture(QStringLiteral("small.bmp")));  // 40 x 30 pixels: 1058 x 794
  ASSERT_TRUE(pic);
  EXPECT_EQ(1058, pic->KeptWidth());
  EXPECT_EQ(794, pic->KeptHeight());
  EXPECT_LT(pic->Pbox->Width(), 1680);
  EXPECT_EQ(pixels(1680), pic->Frame()->width());
  EXPECT_EQ(pixels(pic->Pbox->Height() + 500, Qt::Vertical), pic->Frame()->height());
}

// A metafile sized 1000 x 500 keeps exactly those numbers. Zoom(200) multiplies the percentage by
// 0.56666666666666 and writes the result, about 113.33, back through the reference. The box
// becomes 1000 x 1.1333 = 1133.3 by 500 x 1.1333 = 566.7, with Stretch on. Since 1133.3 < 1680,
// the frame stays 1680 wide and is 566.67 + 500 twips tall.
TEST_F(ViewerFixture, Zoom200On1000By500SetsTheImageTo1133By567Twips) {
  start();
  frmPic* pic = open(metafileOfSize(1000, 500));
  ASSERT_TRUE(pic);
  ASSERT_EQ(1000, pic->KeptWidth());
  ASSERT_EQ(500, pic->KeptHeight());
  double percent = 200;
  pic->Zoom(percent);
  EXPECT_DOUBLE_EQ(200 * 0.56666666666666, percent) << "the scaled value goes back to the caller";
  EXPECT_NEAR(1133.3, pic->Pbox->Width(), 0.05);
  EXPECT_NEAR(566.7, pic->Pbox->Height(), 0.05);
  EXPECT_TRUE(pic->Pbox->Stretch());
  EXPECT_EQ(pixels(1680), pic->Frame()->width());
  EXPECT_EQ(pixels(566.666666666666 + 500, Qt::Vertical), pic->Frame()->height());

  // At 400 percent the box reaches 2266.7 twips, past the 1680 minimum, so the frame width follows
  // the box.
  percent = 400;  // 2266.7 twips: wider than the minimum now
  pic->Zoom(percent);
  EXPECT_EQ(pixels(pic->Pbox->Width()), pic->Frame()->width());
}

// In the normal state a larger size is undone back to the picture's size. Maximised, the frame
// instead fills the MDI area's viewport.
TEST_F(ViewerFixture, ResizeRuleHoldsOnlyInTheNormalState) {
  start();
  frmPic* pic = open(metafileOfSize(5000, 2000));
  ASSERT_TRUE(pic);
  const QSize normal = pic->Frame()->size();
  pic->Frame()->resize(normal + QSize(50, 40));
  EXPECT_EQ(normal, pic->Frame()->size()) << "a resized window goes back to the picture's size";
  pic->Frame()->showMaximized();
  EXPECT_NE(normal, pic->Frame()->size());
  EXPECT_EQ(main().mdiArea->viewport()->size(), pic->Frame()->size());
}

// One refused entry for the zoom box: the text that is typed, and a fragment the single resulting
// message must contain.
struct BadZoom {
  const char* name;
  const char* text;
  const char* message;  // a word of the message
};

class ZoomBoxTest : public ViewerFixture, public ::testing::WithParamInterface<BadZoom> {};

// Typing the text and pressing Return must raise exactly one message and leave the box width, the
// box height and the frame size as they were.
TEST_P(ZoomBoxTest, RefusedZoomShowsAMessageAndKeepsTheZoom) {
  start();
  frmPic* pic = open(picture(QStringLiteral("small.bmp")));
  ASSERT_TRUE(pic);
  const double width = pic->Pbox->Width(), height = pic->Pbox->Height();
  const QSize frame = pic->Frame()->size();
  pic->Text1->setText(QLatin1String(GetParam().text));
  QTest::keyClick(pic->Text1, Qt::Key_Return);
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].contains(QLatin1String(GetParam().message))) << qPrintable(messages()[0]);
  EXPECT_EQ(width, pic->Pbox->Width());
  EXPECT_EQ(height, pic->Pbox->Height());
  EXPECT_EQ(frame, pic->Frame()->size());
}

// Text that is not a number, is empty, is zero, is negative or overflows to infinity is refused
// with a message that mentions "percentage". A value whose result passes the size cap is refused
// with one that mentions "32000".
INSTANTIATE_TEST_SUITE_P(Texts, ZoomBoxTest,
                         ::testing::Values(BadZoom{"not_a_number", "big", "percentage"},
                                           BadZoom{"empty", "", "percentage"}, BadZoom{"zero", "0", "percentage"},
                                           BadZoom{"negative", "-50", "percentage"},
                                           BadZoom{"infinite", "1e999", "percentage"},
                                           // 40 pixels at a million percent: far past the cap.
                                           BadZoom{"past_the_size_cap", "1000000", "32000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window opens at 100 percent, so the box is 1000 x 0.5667 = 566.7 twips. Typing "200" leaves
// it there, and only Return applies it, giving 1133.3.
TEST_F(ViewerFixture, ZoomBoxEnterZoomsOtherKeysOnlyType) {
  start();
  frmPic* pic = open(metafileOfSize(1000, 500));
  ASSERT_TRUE(pic);
  pic->Text1->clear();
  QTest::keyClicks(pic->Text1, QStringLiteral("200"));
  EXPECT_NEAR(566.7, pic->Pbox->Width(), 0.05) << "typing alone does not zoom";
  QTest::keyClick(pic->Text1, Qt::Key_Return);
  EXPECT_NEAR(1133.3, pic->Pbox->Width(), 0.05);
  EXPECT_TRUE(messages().isEmpty());
}

// The status path follows whichever subwindow is active, and panel 1's tooltip carries the same
// path. Pasting a copy of a's picture through the clipboard activates a new window with no file
// behind it, so the path goes empty.
TEST_F(ViewerFixture, ActivationShowsThePathOfTheActiveWindow) {
  start();
  const QString first = picture(QStringLiteral("small.gif"));
  const QString second = picture(QStringLiteral("small.jpg"));
  frmPic* a = open(first);
  frmPic* b = open(second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(second, main().StatusPath());
  main().mdiArea->setActiveSubWindow(a->Frame());
  EXPECT_EQ(first, main().StatusPath());
  EXPECT_EQ(first, main().SBar->panel(1)->toolTip());
  forms::Clipboard::SetData(a->Picture());
  main().mnuPaste_Click();
  EXPECT_EQ(QString(), main().StatusPath()) << "a pasted picture has no path";
}

// With a 200-letter file name, the tooltip keeps the full path. The panel text contains an
// ellipsis yet still ends in ".gif", so the cut falls in the middle.
TEST_F(ViewerFixture, LongPathIsElidedInTheMiddleWithTheWholePathInTheTooltip) {
  start();
  const QString path = picture(QStringLiteral("small.gif"), QString(200, QLatin1Char('n')) + QStringLiteral(".gif"));
  ASSERT_TRUE(open(path));
  EXPECT_EQ(path, main().SBar->panel(1)->toolTip());
  EXPECT_TRUE(main().SBar->panel(1)->text().contains(QChar(0x2026))) << qPrintable(main().SBar->panel(1)->text());
  EXPECT_TRUE(main().SBar->panel(1)->text().endsWith(QStringLiteral(".gif")));
}

// Closing a pasted picture.
class PastedPictureTest : public ViewerFixture {
 protected:
  // Puts a loaded small.bmp on the clipboard and runs the Paste menu handler. It returns the
  // active window, which the paste has just created.
  frmPic* paste() {
    forms::Clipboard::SetData(com::Picture::load(picture(QStringLiteral("small.bmp"))));
    main().mnuPaste_Click();
    return main().ActivePic();
  }
};

// The pasted window is captioned "Unsaved Picture" and keeps 1058 x 794 twips from the image. At
// 50 percent that gives 1058 x 0.5 x 0.5667 ≈ 299.8 twips, still more than zero pixels.
TEST_F(PastedPictureTest, PastedPictureHasItsSizeSoZoomDoesNotShrinkItToNothing) {
  start();
  frmPic* pic = paste();
  ASSERT_TRUE(pic);
  EXPECT_EQ(QStringLiteral("Unsaved Picture"), pic->windowTitle());
  EXPECT_EQ(1058, pic->KeptWidth());
  EXPECT_EQ(794, pic->KeptHeight());
  double percent = 50;
  pic->Zoom(percent);
  EXPECT_NEAR(1058 * 0.5 * 0.56666666666666, pic->Pbox->Width(), 1e-6);
  EXPECT_GT(pic->Pbox->width(), 0);
}

// A Cancel answer makes close return false after one Yes/No/Cancel question titled "Glimmerby". A
// second Cancel during Exit keeps the main window visible with its one picture window.
TEST_F(PastedPictureTest, CancelKeepsThePictureAndTheMainWindowOpen) {
  start();
  frmPic* pic = paste();
  ASSERT_TRUE(pic);
  script_->answer(forms::vbCancel);
  EXPECT_FALSE(closeWindow(pic));
  ASSERT_EQ(1, messages().size());
  EXPECT_EQ(QStringLiteral("Do you wish to save you file before closing"), messages()[0]);
  EXPECT_EQ(forms::vbYesNoCancel | forms::vbQuestion, script_->asked()[0].style);
  EXPECT_EQ(QStringLiteral("Glimmerby"), script_->asked()[0].title);
  EXPECT_EQ(1, main().PicWindows().size());

  script_->answer(forms::vbCancel);
  main().mnuExit_Click();
  EXPECT_TRUE(main().isVisible());
  EXPECT_EQ(1, main().PicWindows().size());
  EXPECT_EQ(1, main().OpenCount());
}

// A No answer closes the window without a file dialog, and the open count drops to zero.
TEST_F(PastedPictureTest, NoClosesWithoutSaving) {
  start();
  frmPic* pic = paste();
  ASSERT_TRUE(pic);
  script_->answer(forms::vbNo);
  EXPECT_TRUE(closeWindow(pic));
  EXPECT_EQ(0, main().OpenCount());
  EXPECT_TRUE(main().PicWindows().isEmpty());
}

// A Yes answer saves the window being closed, even though the other window is active. The saved
// file is a 40 x 30 bitmap. The count stays 2 because the pasted window closed and the saved file
// reopened in a window of its own.
TEST_F(PastedPictureTest, YesSavesThisWindowEvenWhenAnotherIsActiveAndClosesItOnce) {
  start();
  frmPic* pasted = paste();
  frmPic* other = open(picture(QStringLiteral("small.gif")));
  ASSERT_TRUE(pasted && other);
  ASSERT_EQ(other, main().ActivePic());
  ASSERT_EQ(2, main().OpenCount());
  const QString saved = path(QStringLiteral("saved/pasted.bmp"));
  script_->answer(forms::vbYes);
  script_->answerFile(saved);
  EXPECT_TRUE(closeWindow(pasted));
  const auto back = com::Picture::load(saved);
  ASSERT_TRUE(back) << "the pasted picture, not the active one, was saved";
  EXPECT_EQ(com::Picture::Format::Bitmap, back->format());
  EXPECT_EQ(QSize(40, 30), back->image().size());
  // The pasted window went once; the saved file came back in a window of its own.
  EXPECT_EQ(2, main().OpenCount());
  // The captions are gathered so the failure message lists every open window.
  QStringList titles;
  for (frmPic* pic : main().PicWindows()) titles << pic->windowTitle();
  EXPECT_TRUE(titles.contains(saved)) << qPrintable(titles.join(", "));
  EXPECT_FALSE(titles.contains(QStringLiteral("Unsaved Picture")));
  EXPECT_EQ(1, messages().size()) << "asked once";
}

// Yes followed by a cancelled file dialog refuses the close. Yes followed by a path inside a
// missing folder also refuses it, with a "could not be saved" message. Either way, one window
// stays open.
TEST_F(PastedPictureTest, CancelledOrFailedSaveKeepsThePicture) {
  start();
  frmPic* pic = paste();
  ASSERT_TRUE(pic);
  script_->answer(forms::vbYes);
  script_->cancel();
  EXPECT_FALSE(closeWindow(pic));
  script_->answer(forms::vbYes);
  script_->answerFile(root() + QStringLiteral("/no-such-folder/x.bmp"));
  EXPECT_FALSE(closeWindow(pic));
  EXPECT_TRUE(messages().last().contains(QStringLiteral("could not be saved"))) << qPrintable(messages().join("|"));
  EXPECT_EQ(1, main().PicWindows().size());
  EXPECT_EQ(1, main().OpenCount());
}

// On Exit, a Yes answer writes the file, and the main window then hides with no picture windows
// left.
TEST_F(PastedPictureTest, ExitWithYesSavesThePictureAndCloses) {
  start();
  paste();
  const QString saved = path(QStringLiteral("saved/on-exit.bmp"));
  script_->answer(forms::vbYes);
  script_->answerFile(saved);
  main().mnuExit_Click();
  EXPECT_TRUE(com::Picture::load(saved));
  EXPECT_TRUE(main().PicWindows().isEmpty()) << "the saved file is not reopened while the program closes";
  EXPECT_FALSE(main().isVisible());
}

// Two No answers are queued for two pasted windows and one file window. Exit asks exactly twice,
// one question per pasted window, and the file window closes without a question.
TEST_F(PastedPictureTest, ExitAsksForEachPastedPictureAndFileWindowsCloseWithoutAQuestion) {
  start();
  paste();
  paste();
  ASSERT_TRUE(open(picture(QStringLiteral("small.gif"))));
  script_->answer(forms::vbNo);
  script_->answer(forms::vbNo);
  main().mnuExit_Click();
  EXPECT_EQ(2, messages().size());
  EXPECT_TRUE(main().PicWindows().isEmpty());
  EXPECT_EQ(0, main().OpenCount());
}

}  // namespace
