/*
 * Tests header reading, whole-image rendering and playing into a caller's painter, using fixture
 * files and small byte edits to them. near compares one pixel with a per-channel tolerance, and
 * several tests patch little-endian words of the placeable header in place to build their cases.
 * NotAMetafileTest runs every named bad input through readHeader and both render overloads.
 */
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

#include "platform/metafile/Metafile.h"

namespace {

QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(TALLOWBY_TEST_DATA "/data/") + QLatin1String(name));
  // A missing fixture gives an empty array, so the test fails on its own checks rather than here.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A colour close to the expected one (antialiased edges are not probed).
::testing::AssertionResult near(const QImage& image, QPoint at, QColor expected) {
  const QColor c = image.pixelColor(at);
  // Each channel must be within 23 of the expected value and alpha above 230, so half-covered edge
  // pixels fail.
  if (std::abs(c.red() - expected.red()) < 24 && std::abs(c.green() - expected.green()) < 24 &&
      std::abs(c.blue() - expected.blue()) < 24 && c.alpha() > 230)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << at.x() << "," << at.y() << ": " << qPrintable(c.name(QColor::HexArgb))
                                       << " instead of " << qPrintable(expected.name());
}

TEST(MetafileHeaderTest, PlaceableHeaderGivesTheFrameInHimetricAndPixels) {
  const auto header = metafile::readHeader(fixture("shapes.wmf"));
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->placeable);
  EXPECT_EQ(1440, header->unitsPerInch);
  EXPECT_EQ(QSize(5080, 2540), header->himetric) << "two inches by one";
  EXPECT_EQ(QSize(192, 96), header->pixels);
  EXPECT_EQ(5, header->objectCount);
}

TEST(MetafileHeaderTest, HimetricRoundsToNearest) {
  QByteArray data = fixture("bitmap.wmf");  // 100 units at 96 an inch
  ASSERT_FALSE(data.isEmpty());
  // 100 / 96 inch = 2645.83 hundredths of a millimetre.
  EXPECT_EQ(QSize(2646, 2646), metafile::readHeader(data)->himetric);
  qToLittleEndian<int16_t>(1, data.data() + 10);  // right = 1: 26.458 -> 26
  EXPECT_EQ(26, metafile::readHeader(data)->himetric.width());
}

struct NotAMetafile {
  const char* name;
  QByteArray data;
};

class NotAMetafileTest : public ::testing::TestWithParam<NotAMetafile> {};

TEST_P(NotAMetafileTest, HasNoHeaderAndRendersNothing) {
  EXPECT_FALSE(metafile::readHeader(GetParam().data));
  EXPECT_TRUE(metafile::render(GetParam().data).isNull());
  EXPECT_TRUE(metafile::render(GetParam().data, QSize(10, 10)).isNull());
}

// Takes the data by value and returns a patched copy, leaving the fixture unchanged for other
// cases.
QByteArray withWord(QByteArray data, int at, uint16_t value) {
  qToLittleEndian<uint16_t>(value, data.data() + at);
  return data;
}

// The name generator uses each case's name, so a failure reports which input it was.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NotAMetafileTest,
    ::testing::Values(NotAMetafile{"empty", {}}, NotAMetafile{"bitmap_file", QByteArray("BM\0\0\0\0", 6)},
                      NotAMetafile{"placeable_key_only", QByteArray("\xd7\xcd\xc6\x9a", 4)},
                      NotAMetafile{"truncated_header", fixture("shapes.wmf").left(30)},
                      NotAMetafile{"zero_units_per_inch", withWord(fixture("shapes.wmf"), 14, 0)},
                      NotAMetafile{"empty_frame", withWord(fixture("shapes.wmf"), 10, 0)},
                      NotAMetafile{"wrong_header_size", withWord(fixture("shapes-headerless.wmf"), 2, 7)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MetafileRenderTest, DrawsShapesTextAndLinesWhereTheRecordsSay) {
  const QImage image = metafile::render(fixture("shapes.wmf"));
  ASSERT_EQ(QSize(192, 96), image.size());
  EXPECT_TRUE(near(image, {40, 40}, Qt::red));
  EXPECT_TRUE(near(image, {150, 45}, Qt::blue));
  EXPECT_EQ(0, image.pixelColor(120, 3).alpha()) << "nothing drawn stays transparent";
  EXPECT_TRUE(near(image, {48, 24}, Qt::black)) << "the diagonal line";
  // Counts clearly green, opaque pixels in the bottom strip instead of probing one pixel, since
  // glyph positions depend on the font.
  int green = 0;
  for (int y = 80; y < 96; ++y)
    for (int x = 8; x < 60; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 100 && c.green() > 2 * c.red() + 20) ++green;
    }
  EXPECT_GT(green, 10) << "the green text along the bottom";
}

TEST(MetafileRenderTest, HeaderlessMetafileDrawsTheSameAtTheSizeTheCallerGives) {
  const QImage placeable = metafile::render(fixture("shapes.wmf"));
  const QByteArray headerless = fixture("shapes-headerless.wmf");
  EXPECT_FALSE(metafile::readHeader(headerless)->placeable);
  EXPECT_TRUE(metafile::readHeader(headerless)->himetric.isEmpty());
  const QImage atSize = metafile::render(headerless, QSize(192, 96));
  // Requires pixel-for-pixel equality: the headerless records at 192 by 96 must draw exactly what
  // the placeable header's frame gives.
  EXPECT_EQ(placeable, atSize);
  EXPECT_EQ(QSize(2880, 1440), metafile::render(headerless).size()) << "one pixel per unit of its window";
}

TEST(MetafileRenderTest, BottomUpBitmapIsStretchedUpright) {
  const QImage image = metafile::render(fixture("bitmap.wmf"));
  ASSERT_EQ(QSize(100, 100), image.size());
  EXPECT_TRUE(near(image, {25, 25}, Qt::blue));
  EXPECT_TRUE(near(image, {75, 25}, Qt::white));
  EXPECT_TRUE(near(image, {25, 75}, Qt::red));
  EXPECT_TRUE(near(image, {75, 75}, Qt::green));
}

TEST(MetafileRenderTest, RecordRunningPastTheEndStopsAfterWhatCameBefore) {
  const QImage image = metafile::render(fixture("record-past-end.wmf"));
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(near(image, {40, 40}, Qt::red));
}

TEST(MetafileRenderTest, HugeFrameIsScaledDownToTheLimits) {
  QByteArray data = fixture("shapes.wmf");
  // These writes stretch the frame's horizontal extent to the full 16-bit range.
  qToLittleEndian<int16_t>(-32768, data.data() + 6);
  qToLittleEndian<int16_t>(32767, data.data() + 10);
  qToLittleEndian<uint16_t>(1, data.data() + 14);  // one unit an inch: millions of pixels a side
  const QImage image = metafile::render(data);
  ASSERT_FALSE(image.isNull());
  EXPECT_LE(image.width(), metafile::kMaxSide);
  EXPECT_LE(qint64(image.width()) * image.height(), metafile::kMaxPixels);
}

TEST(MetafilePlayTest, DrawsIntoATargetAndLeavesThePainterAsItWas) {
  QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The translation and pen set here must survive play unchanged. The target is twice the header's
  // 192 by 96 pixel frame, so the red at (40, 40) in render's output is expected at (80, 80) plus
  // the translation.
  painter.translate(10, 5);
  const QTransform before = painter.worldTransform();
  const QPen pen(Qt::cyan, 3);
  painter.setPen(pen);
  ASSERT_TRUE(metafile::play(fixture("shapes.wmf"), painter, QRectF(0, 0, 384, 192)));
  EXPECT_EQ(before, painter.worldTransform());
  EXPECT_EQ(pen, painter.pen());
  painter.end();
  EXPECT_TRUE(near(image, {10 + 80, 5 + 80}, Qt::red)) << "twice the size, moved with the painter";
  EXPECT_TRUE(near(image, {5, 2}, Qt::white));
}

}  // namespace
