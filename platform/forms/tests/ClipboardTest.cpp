/*
 * Tests forms::Clipboard against the system clipboard. Text, rich text, bitmap and metafile
 * formats share one entry; Clear or another program's copy starts a new entry; and error 5 is
 * raised for a format that does not fit the call. The fixture clears the clipboard before and
 * after every test, so no data passes between tests.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "platform/com/Error.h"
#include "platform/com/Picture.h"
#include "platform/forms/Clipboard.h"

namespace {

using forms::Clipboard;

// A solid 12×8 picture, so any pixel shows its colour and its size is fixed.
std::shared_ptr<com::Picture> square(Qt::GlobalColor color) {
  QImage image(12, 8, QImage::Format_RGB32);
  image.fill(color);
  return std::make_shared<com::Picture>(image);
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { Clipboard::Clear(); }
  void TearDown() override { Clipboard::Clear(); }
};

TEST_F(ClipboardTest, PictureAndEmptyTextStayOneEntryHoldingBoth) {
  Clipboard::SetData(square(Qt::red));
  // An empty text joins the picture's entry rather than replacing it, so both formats are
  // reported.
  Clipboard::SetText(QString());
  EXPECT_TRUE(Clipboard::GetFormat(forms::vbCFBitmap));
  EXPECT_TRUE(Clipboard::GetFormat(forms::vbCFText));
  EXPECT_EQ(QString(), Clipboard::GetText());
  const auto pasted = Clipboard::GetData();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(QColor(Qt::red), pasted->image().pixelColor(3, 3));
  EXPECT_EQ(com::Picture::vbPicTypeBitmap, pasted->type());
  EXPECT_EQ(pasted->himetricWidth(), square(Qt::red)->himetricWidth()) << "a pasted picture has its size";
}

TEST_F(ClipboardTest, SettingAFormatAgainReplacesOnlyThatFormat) {
  Clipboard::SetText(QStringLiteral("first"));
  // RTF is kept in its own format, so the second plain text replaces only the first one.
  Clipboard::SetText(QStringLiteral("{\\rtf1 x}"), forms::vbCFRTF);
  Clipboard::SetText(QStringLiteral("second"));
  EXPECT_EQ(QStringLiteral("second"), Clipboard::GetText());
  EXPECT_EQ(QStringLiteral("{\\rtf1 x}"), Clipboard::GetText(forms::vbCFRTF));
  EXPECT_FALSE(Clipboard::GetFormat(forms::vbCFBitmap));
}

TEST_F(ClipboardTest, RichTextAnotherProgramCopiedIsRead) {
  auto* data = new QMimeData;
  // Written straight to the system clipboard, as another program would, under the application/rtf
  // MIME type.
  data->setData(QStringLiteral("application/rtf"), QByteArrayLiteral("{\\rtf1 y}"));
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_TRUE(Clipboard::GetFormat(forms::vbCFRTF));
  EXPECT_EQ(QStringLiteral("{\\rtf1 y}"), Clipboard::GetText(forms::vbCFRTF));
  EXPECT_FALSE(Clipboard::GetFormat(forms::vbCFText));
}

TEST_F(ClipboardTest, ClearAndAnotherProgramsCopyStartANewEntry) {
  Clipboard::SetData(square(Qt::blue));
  Clipboard::Clear();
  EXPECT_FALSE(Clipboard::GetFormat(forms::vbCFBitmap));
  EXPECT_EQ(nullptr, Clipboard::GetData());

  Clipboard::SetData(square(Qt::blue));
  // A copy made outside Clipboard replaces the entry, so the next SetText starts a new entry
  // instead of adding to the old picture.
  QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
  Clipboard::SetText(QStringLiteral("ours"));
  EXPECT_FALSE(Clipboard::GetFormat(forms::vbCFBitmap)) << "the old picture does not come back";
  EXPECT_EQ(QStringLiteral("ours"), Clipboard::GetText());
}

TEST_F(ClipboardTest, MetafileComesBackAsAMetafileWithItsSize) {
  const auto wmf = com::Picture::load(QStringLiteral(TALLOWBY_SOURCE_DIR "/platform/metafile/tests/data/shapes.wmf"));
  ASSERT_TRUE(wmf);
  Clipboard::SetData(wmf);
  EXPECT_TRUE(Clipboard::GetFormat(forms::vbCFMetafile));
  const auto back = Clipboard::GetData();
  ASSERT_TRUE(back);
  EXPECT_EQ(com::Picture::vbPicTypeMetafile, back->type());
  // 5080 HIMETRIC units, at 2540 to the inch, are two inches.
  EXPECT_EQ(5080, back->himetricWidth());
  // Asking for vbCFBitmap turns the metafile into a bitmap picture.
  const auto asBitmap = Clipboard::GetData(forms::vbCFBitmap);
  ASSERT_TRUE(asBitmap);
  EXPECT_EQ(com::Picture::vbPicTypeBitmap, asBitmap->type());
}

TEST_F(ClipboardTest, WrongFormatsAndNullPicturesRaise) {
  // Returns the com::Error number, or 0 when the call returns normally.
  auto number = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const com::Error& e) {
      return e.number;
    }
    return 0;
  };
  EXPECT_EQ(5, number([] { Clipboard::SetText(QStringLiteral("x"), forms::vbCFBitmap); }));
  EXPECT_EQ(5, number([] { Clipboard::SetData(square(Qt::red), forms::vbCFText); }));
  EXPECT_EQ(5, number([] { Clipboard::SetData(nullptr); }));
  // Reading text in a picture format gives an empty string and does not raise.
  EXPECT_EQ(QString(), Clipboard::GetText(forms::vbCFBitmap));
}

}  // namespace
