/*
 * Checks that com::Picture loads each supported file format with the right format, kType value,
 * pixel size and himetric size, and that it saves correctly. A parameterised suite loads one
 * fixture per format and compares every expected value in its row. The other tests check four
 * things. The format comes from the file's content, not its extension. Unreadable, truncated,
 * missing or empty input gives null. A picture loaded from a file saves the bytes it read, while
 * one built from a QImage saves as a bitmap that loads back the same. A null image reports zero
 * type and width.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/com/Picture.h"

namespace {

// TALLOWBY_TEST_DATA must be a string literal: it is joined to "/data/" by literal concatenation
// at compile time.
QString fixture(const QString& name) { return QStringLiteral(TALLOWBY_TEST_DATA "/data/") + name; }

// One row of the suite: the fixture's file name, the expected format and kType value, the decoded
// image size in pixels and the expected kWidth/kHeight values.
struct PictureKind {
  const char* file;
  com::Picture::Format format;
  int32_t type;
  QSize pixels;
  QSize himetric;
};

class PictureKindTest : public ::testing::TestWithParam<PictureKind> {};

TEST_P(PictureKindTest, LoadsWithItsTypeAndSizeInHimetric) {
  const PictureKind& kind = GetParam();
  const auto picture = com::Picture::load(fixture(QLatin1String(kind.file)));
  ASSERT_TRUE(picture);
  EXPECT_EQ(kind.format, picture->format());
  EXPECT_EQ(kind.type, picture->get(com::Picture::kType).toLong());
  EXPECT_EQ(kind.pixels, picture->image().size());
  // The rows' himetric values equal pixels × 2540 / 96 rounded to the nearest unit; for example,
  // the icon's 16 pixels give 423.33, so 423.
  EXPECT_EQ(kind.himetric.width(), picture->get(com::Picture::kWidth).toLong());
  EXPECT_EQ(kind.himetric.height(), picture->get(com::Picture::kHeight).toLong());
}

using F = com::Picture::Format;
// 40 x 30 pixels: 1058.33 -> 1058 and 793.75 -> 794 hundredths of a millimetre.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureKindTest,
    ::testing::Values(PictureKind{"small.bmp", F::Bitmap, 1, {40, 30}, {1058, 794}},
                      PictureKind{"small.dib", F::Bitmap, 1, {40, 30}, {1058, 794}},
                      PictureKind{"small.gif", F::Gif, 1, {40, 30}, {1058, 794}},
                      // Stored at 300 dpi: the file's resolution does not change the size.
                      PictureKind{"small.jpg", F::Jpeg, 1, {40, 30}, {1058, 794}},
                      // Two inches by one at 1440 units an inch.
                      PictureKind{"small.wmf", F::Metafile, 2, {192, 96}, {5080, 2540}},
                      // First image 16 x 16 (a 32 x 32 one follows).
                      PictureKind{"small.ico", F::Icon, 3, {16, 16}, {423, 423}},
                      PictureKind{"small.cur", F::Cursor, 3, {16, 16}, {423, 423}}),
    [](const auto& info) { return QString::fromLatin1(info.param.file).replace('.', '_').toStdString(); });

// The JPEG fixture is copied under a .bmp name; load must still report Jpeg, and source() must
// give the path it was loaded from, not the fixture's.
TEST(PictureLoadTest, KindComesFromTheContentNotTheName) {
  QTemporaryDir dir;
  const QString misnamed = dir.filePath(QStringLiteral("photo.bmp"));
  ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("small.jpg")), misnamed));
  const auto picture = com::Picture::load(misnamed);
  ASSERT_TRUE(picture);
  EXPECT_EQ(com::Picture::Format::Jpeg, picture->format());
  EXPECT_EQ(misnamed, picture->source());
}

// Four inputs that must each give null: a file with a GIF signature and nothing after it, a
// truncated bitmap fixture, a path in a fresh temporary directory that was never created, and an
// empty byte array.
TEST(PictureLoadTest, WhatIsNoPictureGivesNull) {
  QTemporaryDir dir;
  const QString text = dir.filePath(QStringLiteral("notes.gif"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("GIF89a but nothing after it");
  f.close();
  EXPECT_EQ(nullptr, com::Picture::load(text));
  EXPECT_EQ(nullptr, com::Picture::load(fixture(QStringLiteral("truncated-header.bmp"))));
  EXPECT_EQ(nullptr, com::Picture::load(dir.filePath(QStringLiteral("missing.bmp"))));
  EXPECT_EQ(nullptr, com::Picture::fromData({}));
}

// A picture loaded from a file saves byte for byte what it read. A picture built from a QImage
// saves as a bitmap that loads back with the same pixel colour and himetric width. A save into a
// folder that does not exist returns false.
TEST(PictureSaveTest, FilePictureKeepsItsBytesAndMemoryPictureBecomesABitmap) {
  QTemporaryDir dir;
  const auto metafile = com::Picture::load(fixture(QStringLiteral("small.wmf")));
  ASSERT_TRUE(metafile);
  const QString copy = dir.filePath(QStringLiteral("copy.wmf"));
  ASSERT_TRUE(metafile->save(copy));
  QFile original(fixture(QStringLiteral("small.wmf"))), saved(copy);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), saved.readAll());

  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::green);
  const com::Picture drawn(image);
  const QString bmp = dir.filePath(QStringLiteral("drawn.bmp"));
  ASSERT_TRUE(drawn.save(bmp));
  const auto back = com::Picture::load(bmp);
  ASSERT_TRUE(back);
  EXPECT_EQ(com::Picture::Format::Bitmap, back->format());
  EXPECT_EQ(QColor(Qt::green), back->image().pixelColor(3, 2));
  EXPECT_EQ(back->himetricWidth(), drawn.himetricWidth());

  EXPECT_FALSE(drawn.save(dir.filePath(QStringLiteral("no/such/folder/x.bmp"))));
}

// A picture made from a null QImage answers 0 for both kType and kWidth through get.
TEST(PictureTypeTest, EmptyPictureHasTypeNone) {
  com::Picture none{QImage()};
  EXPECT_EQ(0, none.get(com::Picture::kType).toLong());
  EXPECT_EQ(0, none.get(com::Picture::kWidth).toLong());
}

}  // namespace
