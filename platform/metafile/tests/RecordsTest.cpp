// One small metafile per record kind, built here, drawn 100 x 100 pixels (one unit a pixel), and
// probed where the record must and must not have drawn.
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

#include "platform/metafile/Metafile.h"

namespace {

// Builds a metafile byte by byte: record bytes go into body_, and file() puts the headers in front
// and a closing record after them.
class Builder {
 public:
  // Each word is written as 16-bit little-endian, and raw bytes follow. An odd total gets one zero
  // byte, so the size can be counted in whole words.
  Builder& rec(uint16_t function, std::initializer_list<int> words, const QByteArray& raw = {}) {
    QByteArray params;
    for (int w : words) params += word(uint16_t(w));
    params += raw;
    if (params.size() % 2) params += '\0';
    // The 3 extra words are the size dword and the function word. For example, select(1) has one
    // parameter word, so its size is 4 words, or 8 bytes.
    QByteArray r = dword(uint32_t(3 + params.size() / 2)) + word(function) + params;
    body_ += r;
    return *this;
  }
  Builder& brush(QRgb c) { return objectRecord(0x02FC, {0, color0(c), color1(c), 0}); }
  Builder& nullPen() { return objectRecord(0x02FA, {5, 0, 0, 0, 0}); }
  Builder& pen(QRgb c, int width) { return objectRecord(0x02FA, {0, width, 0, color0(c), color1(c)}); }
  Builder& select(int index) { return rec(0x012D, {index}); }
  QByteArray file() const {
    // These fields make up the first 20 bytes, which the checksum below covers.
    QByteArray out = dword(0x9AC6CDD7) + word(0) + word(0) + word(0) + word(100) + word(100) + word(96) + dword(0);
    uint16_t checksum = 0;
    // XORs the ten 16-bit words of those 20 bytes. The result becomes the header's eleventh word.
    for (int i = 0; i < 20; i += 2) checksum ^= qFromLittleEndian<uint16_t>(out.constData() + i);
    out += word(checksum);
    // Ends the records with a 3-word record of function 0 and no parameters.
    const QByteArray records = body_ + dword(3) + word(0);
    // This second header is 18 bytes, so the total size in words is (18 + records) / 2. Its object
    // count is the number of brushes and pens made through objectRecord.
    out += word(1) + word(9) + word(0x0300) + dword(uint32_t((18 + records.size()) / 2)) + word(uint16_t(objects_)) +
           dword(0) + word(0);
    return out + records;
  }
  // Splits a colour into two words: red in the low byte and green in the high byte of the first,
  // blue in the second. For kYellow this gives 0xFFFF and 0.
  static int color0(QRgb c) { return qRed(c) | (qGreen(c) << 8); }
  static int color1(QRgb c) { return qBlue(c); }

 private:
  // Counts each object record, because file() writes that count into the header.
  Builder& objectRecord(uint16_t function, std::initializer_list<int> words) {
    ++objects_;
    return rec(function, words);
  }
  static QByteArray word(uint16_t v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
  }
  static QByteArray dword(uint32_t v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
  }
  QByteArray body_;
  // Counts brush and pen records. It is never lowered, not even after an object is deleted.
  int objects_ = 0;
};

constexpr QRgb kRed = 0xffff0000, kBlue = 0xff0000ff, kGreen = 0xff00ff00, kYellow = 0xffffff00;
// A probe expecting this colour passes only where the pixel's alpha is below 30.
constexpr QRgb kNothing = 0;  // transparent: nothing drawn there

// One pixel to check, in image coordinates, and the colour the test expects there.
struct Probe {
  int x, y;
  QRgb expected;
};

struct RecordCase {
  const char* name;
  std::function<void(Builder&)> build;
  std::vector<Probe> probes;
};

class RecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, DrawsWhereTheRecordSays) {
  Builder b;
  GetParam().build(b);
  const QImage image = metafile::render(b.file());
  ASSERT_EQ(QSize(100, 100), image.size());
  for (const Probe& p : GetParam().probes) {
    const QColor c = image.pixelColor(p.x, p.y);
    if (p.expected == kNothing) {
      EXPECT_LT(c.alpha(), 30) << "at " << p.x << "," << p.y;
    } else {
      const QColor e = QColor::fromRgba(p.expected);
      // A drawn pixel must be nearly opaque (alpha above 220), and each channel must be within 30
      // of the expected colour, which allows for antialiasing.
      EXPECT_TRUE(c.alpha() > 220 && std::abs(c.red() - e.red()) < 30 && std::abs(c.green() - e.green()) < 30 &&
                  std::abs(c.blue() - e.blue()) < 30)
          << "at " << p.x << "," << p.y << ": " << qPrintable(c.name(QColor::HexArgb));
    }
  }
}

// Rectangle: bottom, right, top, left.
void rect(Builder& b, int left, int top, int right, int bottom) { b.rec(0x041B, {bottom, right, top, left}); }
// In a fresh Builder, the pen becomes object 0 and the brush object 1. Shapes then fill with c and
// have no outline. Cases that make more objects count on these two indices.
void solid(Builder& b, QRgb c) { b.nullPen().select(0).brush(c).select(1); }

INSTANTIATE_TEST_SUITE_P(
    Records, RecordTest,
    ::testing::Values(
        RecordCase{"polygon",
                   [](Builder& b) {
                     solid(b, kRed);
                     // Three points, (10,10), (90,10) and (10,90), give a triangle. (80,80) lies
                     // past its long edge, since 80 + 80 > 100.
                     b.rec(0x0324, {3, 10, 10, 90, 10, 10, 90});
                   },
                   {{20, 20, kRed}, {80, 80, kNothing}}},
        RecordCase{"polyline_with_a_wide_pen",
                   [](Builder& b) {
                     b.pen(kBlue, 10).select(0);
                     // A pen 10 wide along y = 50 covers about y 45 to 55, so y = 20 stays empty.
                     b.rec(0x0325, {2, 0, 50, 100, 50});
                   },
                   {{50, 50, kBlue}, {50, 20, kNothing}}},
        RecordCase{"round_rect_has_round_corners",
                   [](Builder& b) {
                     solid(b, kBlue);
                     // (12,12) lies inside the box's corner but outside the rounded edge, so it
                     // must stay empty.
                     b.rec(0x061C, {40, 40, 90, 90, 10, 10});
                   },
                   {{50, 50, kBlue}, {12, 12, kNothing}}},
        RecordCase{"pie_goes_anticlockwise_from_start_to_end",
                   [](Builder& b) {
                     solid(b, kGreen);
                     // Going anticlockwise from east (100,50) to north (50,0) fills only the
                     // upper-right quarter. That is why (70,70) and (30,70) stay empty.
                     b.rec(0x081A, {0, 50, 50, 100, 100, 100, 0, 0});  // end (50,0), start (100,50)
                   },
                   {{70, 30, kGreen}, {30, 70, kNothing}, {70, 70, kNothing}}},
        RecordCase{"chord_fills_between_arc_and_line",
                   [](Builder& b) {
                     solid(b, kGreen);
                     // The chord's straight edge runs from (100,50) to (50,0), along y = x - 50.
                     // (85,20) lies above that line and is filled. (65,35) lies below it, inside
                     // the pie shape but outside the chord.
                     b.rec(0x0830, {0, 50, 50, 100, 100, 100, 0, 0});
                   },
                   {{85, 20, kGreen}, {65, 35, kNothing}}},
        RecordCase{"restore_dc_brings_back_the_saved_brush",
                   [](Builder& b) {
                     solid(b, kRed);
                     // This parameterless record saves the state while the red brush is selected.
                     b.rec(0x001E, {});
                     // The blue brush becomes object 2 and is selected after the save.
                     b.brush(kBlue).select(2);
                     b.rec(0x0127, {0xFFFF});  // -1: the last saved state
                     rect(b, 0, 0, 100, 100);
                   },
                   {{50, 50, kRed}}},
        RecordCase{"intersect_clip_rect",
                   [](Builder& b) {
                     solid(b, kRed);
                     // The words follow rect's order: bottom, right, top, left. The clip is
                     // therefore x 0 to 50.
                     b.rec(0x0416, {100, 50, 0, 0});
                     rect(b, 0, 0, 100, 100);
                   },
                   {{25, 50, kRed}, {75, 50, kNothing}}},
        RecordCase{"exclude_clip_rect",
                   [](Builder& b) {
                     solid(b, kRed);
                     // Same box as the case above, but here it is taken out of the clip, so only
                     // the right half fills.
                     b.rec(0x0415, {100, 50, 0, 0});
                     rect(b, 0, 0, 100, 100);
                   },
                   {{25, 50, kNothing}, {75, 50, kRed}}},
        RecordCase{"ext_text_out_fills_its_opaque_box",
                   [](Builder& b) {
                     // Two colour words as color0 and color1 give them, here for yellow.
                     b.rec(0x0201, {Builder::color0(kYellow), Builder::color1(kYellow)});
                     // y, x, length, options (opaque), box left, top, right, bottom, text
                     b.rec(0x0A32, {0, 0, 1, 2, 0, 0, 100, 100}, QByteArray("i"));
                   },
                   {{95, 95, kYellow}}},
        RecordCase{"pat_blt_fills_with_the_brush",
                   [](Builder& b) {
                     solid(b, kRed);
                     // The box runs from 10 to 60 on each axis, so (70,70) falls outside it.
                     b.rec(0x061D, {0x0021, 0x00F0, 50, 50, 10, 10});  // PATCOPY, height, width, y, x
                   },
                   {{30, 30, kRed}, {70, 70, kNothing}}},
        RecordCase{"window_extent_scales",
                   [](Builder& b) {
                     // With an extent of 200 units over 100 pixels, the 100-unit rectangle covers
                     // only pixels 0 to 50.
                     b.rec(0x020C, {200, 200});
                     solid(b, kBlue);
                     rect(b, 0, 0, 100, 100);
                   },
                   {{25, 25, kBlue}, {75, 75, kNothing}}},
        RecordCase{"negative_extent_turns_the_picture_upside_down",
                   [](Builder& b) {
                     // The origin at y 100 with extent -100 maps unit y 0 to pixel 100 and unit y
                     // 20 to pixel 80. The band therefore lands at the bottom.
                     b.rec(0x020B, {100, 0});   // origin y, x
                     b.rec(0x020C, {-100, 100});  // extent y, x
                     solid(b, kBlue);
                     rect(b, 0, 0, 100, 20);
                   },
                   {{50, 90, kBlue}, {50, 10, kNothing}}},
        RecordCase{"deleted_slot_is_taken_by_the_next_object",
                   [](Builder& b) {
                     // The red brush becomes object 1 but is never selected.
                     b.nullPen().select(0).brush(kRed);
                     // Deletes object 1, which frees its slot.
                     b.rec(0x01F0, {1});
                     // The blue brush fills the freed slot 1, so select(1) picks blue.
                     b.brush(kBlue).select(1);
                     rect(b, 0, 0, 100, 100);
                   },
                   {{50, 50, kBlue}}},
        RecordCase{"poly_polygon_leaves_its_hole",
                   [](Builder& b) {
                     solid(b, kGreen);
                     // Two polygons of four points each: the square 0 to 100, and inside it the
                     // square 25 to 75, which is the hole.
                     b.rec(0x0538, {2, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 25, 25, 75, 25, 75, 75, 25, 75});
                   },
                   {{10, 10, kGreen}, {50, 50, kNothing}}},
        RecordCase{"select_of_a_missing_object_changes_nothing",
                   [](Builder& b) {
                     solid(b, kRed);
                     // No object 40 exists, so the red brush stays selected.
                     b.select(40);
                     rect(b, 0, 0, 100, 100);
                   },
                   {{50, 50, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
