/*
 * Replays a sequence of metafile records onto a QPainter, emulating a device context. playAll
 * walks the byte stream record by record and hands each record to play, which dispatches on the
 * function code. Object records build pens, brushes and fonts into a slot table, and select copies
 * them into the current State. Window records rebuild the world transform through applyTransform,
 * and drawing records turn parameters into paths, text or images in logical coordinates. Saved
 * states are kept in step with QPainter::save and restore, so each RestoreDC unwinds both, and
 * playAll restores whatever is left at the end.
 */
#include "platform/metafile/Player.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/metafile/Metafile.h"

namespace metafile {

namespace {
// Caps on what one record stream can make the player hold or draw: saved states on the stack,
// characters per text record, and font height in pixels.
constexpr int kMaxSavedStates = 256;
constexpr int kMaxTextLength = 1024;
constexpr int kMaxFontPixels = 4096;

// Text alignment flags.
constexpr int kTaUpdateCp = 1, kTaHorizontal = 6, kTaRight = 2, kTaCenter = 6;
// kTaHorizontal and kTaVertical are masks over the alignment word. After masking, 6 means centred
// and 2 right; 24 means baseline and 8 bottom. Every other masked value falls to left and top.
constexpr int kTaVertical = 24, kTaBottom = 8, kTaBaseline = 24;
// ExtTextOut options.
constexpr int kEtoOpaque = 2, kEtoClipped = 4;
// Raster operations.
constexpr uint32_t kSrcAnd = 0x8800C6, kSrcPaint = 0xEE0086, kSrcInvert = 0x660046;
constexpr uint32_t kPatCopy = 0xF00021, kPatInvert = 0x5A0049, kDstInvert = 0x550009;
constexpr uint32_t kBlackness = 0x000042, kWhiteness = 0xFF0062;

enum ArcKind { kOpenArc, kPieArc, kChordArc };

// Windows hatch styles in order: horizontal, vertical, forward and backward diagonal, cross,
// diagonal cross.
Qt::BrushStyle hatchStyle(int hatch) {
  static const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                          Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  // Any hatch index outside the six known styles draws horizontal lines.
  return hatch >= 0 && hatch < 6 ? styles[hatch] : Qt::HorPattern;
}
}  // namespace

// objectCount sizes the object table once, clamped to the 16-bit range a record's object index can
// name. base_ keeps the painter's transform so every logical transform is applied inside it. The
// defaults are a black zero-width pen, which Qt draws as a one-pixel cosmetic line, a white brush
// and a 12-pixel font, and the window starts as the caller's frame.
Player::Player(QPainter& painter, const QRectF& target, const QRect& window, int objectCount)
    : painter_(painter), target_(target), objects_(std::clamp(objectCount, 0, 65535)), base_(painter.worldTransform()) {
  state_.pen = QPen(Qt::black, 0);
  state_.brush = QBrush(Qt::white);
  state_.font.font.setPixelSize(12);
  state_.windowOrg = window.topLeft();
  state_.windowExt = window.size();
  applyTransform();
}

// Each record starts with a 32-bit size counted in 16-bit words and a 16-bit function, followed by
// that record's parameters; offset advances by the size, so the next header follows directly.
void Player::playAll(const QByteArray& data, int offset) {
  const qsizetype size = data.size();
  while (offset + 6 <= size) {
    const Params head(data.constData() + offset, 6);
    // Kept in 64 bits so a size near the 32-bit limit cannot wrap before the bound check. For
    // example, a size of 20 words gives a 40-byte record whose 34 parameter bytes start 6 bytes
    // in.
    const qint64 bytes = qint64(head.u32(0)) * 2;
    const uint16_t function = head.u16(2);
    // A size under six bytes would stop offset from advancing and loop forever. A record running
    // past the end is not played, and nothing after it is read.
    if (bytes < 6 || offset + bytes > size) break;  // broken: draw what came before
    if (function == kEof) break;
    play(function, Params(data.constData() + offset + 6, int(bytes - 6)));
    offset += int(bytes);
  }
  // States the records saved and never restored.
  for (; !saved_.empty(); saved_.pop_back()) painter_.restore();
}

// Maps the window so windowOrg lands on the target's top-left and windowOrg + windowExt on its
// bottom-right, then applies the caller's transform on top. For example, target (0, 0, 192, 96)
// with origin (0, 0) and extent 2880 by 1440 scales by 1/15 each way. A negative extent flips that
// axis, and a zero extent leaves the previous transform in place rather than dividing by zero.
void Player::applyTransform() {
  const QSizeF ext = state_.windowExt;
  if (ext.width() == 0 || ext.height() == 0) return;
  QTransform logical;
  logical.translate(target_.x(), target_.y());
  logical.scale(target_.width() / ext.width(), target_.height() / ext.height());
  logical.translate(-state_.windowOrg.x(), -state_.windowOrg.y());
  painter_.setWorldTransform(logical * base_);
}

// When every slot is taken, the object is dropped and no slot changes.
void Player::create(Object object) {
  // The lowest free slot, as the device context numbers its objects.
  for (Object& slot : objects_) {
    if (std::holds_alternative<std::monostate>(slot)) {
      slot = std::move(object);
      return;
    }
  }
}

// Copies the object into the current state, so deleting it later does not change what is selected.
// Out-of-range indexes, empty slots and placeholders leave the state untouched.
void Player::select(int index) {
  if (index < 0 || index >= int(objects_.size())) return;
  const Object& object = objects_[size_t(index)];
  if (const auto* pen = std::get_if<QPen>(&object)) state_.pen = *pen;
  else if (const auto* brush = std::get_if<QBrush>(&object)) state_.brush = *brush;
  else if (const auto* font = std::get_if<Font>(&object)) state_.font = *font;
}

// Frees the slot for the next create to reuse; the current state keeps its own copy.
void Player::erase(int index) {
  if (index >= 0 && index < int(objects_.size())) objects_[size_t(index)] = std::monostate{};
}

// Reads the style at word 0, the width at word 1 and the colour at words 3 and 4. The low nibble
// picks the dash, 0x0F00 the cap and 0xF000 the join, defaulting to solid, round and round. For
// example, style 0x2201 gives a dashed line with flat caps and mitred joins.
QPen Player::makePen(const Params& p) const {
  const int style = p.u16(0);
  const int width = std::abs(p.s16(1));
  QPen pen(p.color(3), width);
  switch (style & 0x0F) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  switch (style & 0x0F00) {
    case 0x0100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x0200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
  }
  switch (style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
  }
  return pen;
}

// Reads the style at word 0, the colour at words 1 and 2 and the hatch at word 3; unknown styles
// fall back to a solid brush of the colour.
QBrush Player::makeBrush(const Params& p) const {
  switch (p.u16(0)) {
    case 0: return QBrush(p.color(1));
    case 1: return QBrush(Qt::NoBrush);
    case 2: return QBrush(p.color(1), hatchStyle(p.u16(3)));
    default: return QBrush(p.color(1));
  }
}

// Reads the height at word 0, escapement at word 2 and weight at word 4. Italic and underline are
// the low and high bytes of word 5, strike-out is the low byte of word 6, and the face name is
// read as bytes from word 9.
Player::Font Player::makeFont(const Params& p) const {
  Font f;
  const int height = std::abs(int(p.s16(0)));
  // A zero height means the default 12 pixels; the clamp keeps a huge height from asking for an
  // enormous font.
  f.font.setPixelSize(std::clamp(height == 0 ? 12 : height, 1, kMaxFontPixels));
  f.escapement = p.s16(2);
  const int weight = p.s16(4);
  // Zero or negative weights give a normal weight; other weights are kept within 1 to 1000.
  f.font.setWeight(weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(weight, 1, 1000)));
  const uint16_t italicUnderline = p.u16(5);
  f.font.setItalic((italicUnderline & 0xFF) != 0);
  f.font.setUnderline((italicUnderline >> 8) != 0);
  f.font.setStrikeOut((p.u16(6) & 0xFF) != 0);
  QByteArray face;
  // Reads at most 16 words, so at most 32 face characters, and stops at the first NUL byte in
  // either half of a word or at the record's end.
  for (int w = 9; w < 9 + 16 && w < p.words(); ++w) {
    const uint16_t pair = p.u16(w);
    const char lo = char(pair & 0xFF), hi = char(pair >> 8);
    if (!lo) break;
    face += lo;
    if (!hi) break;
    face += hi;
  }
  if (!face.isEmpty()) f.font.setFamily(QString::fromLatin1(face));
  return f;
}

// Sets the pen and brush on every call; an unfilled shape gets no brush, so open figures stay
// hollow.
void Player::drawPath(const QPainterPath& path, bool fill) {
  painter_.setPen(state_.pen);
  painter_.setBrush(fill ? state_.brush : QBrush(Qt::NoBrush));
  painter_.drawPath(path);
}

QRectF Player::rect(const Params& p, int first) const {
  const qreal bottom = p.s16(first), right = p.s16(first + 1), top = p.s16(first + 2), left = p.s16(first + 3);
  // normalized() orders the corners, so a record that gives them swapped still yields a positive
  // rectangle.
  return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

// Points are x, y word pairs starting at first; callers check that the record holds 2 * count
// words there.
QPolygonF Player::points(const Params& p, int first, int count) const {
  QPolygonF polygon;
  polygon.reserve(count);
  for (int i = 0; i < count; ++i) polygon << QPointF(p.s16(first + 2 * i), p.s16(first + 2 * i + 1));
  return polygon;
}

// Words 0 to 3 hold the end and start radial points, y before x, and words 4 to 7 hold the
// bounding box. Each point only gives a direction from the centre, measured in the box's
// normalised coordinates so it works for ellipses; the arc runs anticlockwise from start to end.
void Player::arc(const Params& p, int kind) {
  if (!p.has(8)) return;
  const QPointF end(p.s16(1), p.s16(0)), start(p.s16(3), p.s16(2));
  const QRectF box = rect(p, 4);
  if (box.width() <= 0 || box.height() <= 0) return;
  const QPointF c = box.center();
  // Angles of the radial points on the ellipse, anticlockwise from three o'clock.
  auto angle = [&](const QPointF& q) {
    // Negating y turns the y-down device into anticlockwise angles. For example, box (0, 0)-(100,
    // 50) has centre (50, 25): a start at (100, 25) gives 0 degrees, and an end at (50, 0) gives
    // atan2(0.5, 0) = 90 degrees, a quarter sweep.
    return qRadiansToDegrees(std::atan2(-(q.y() - c.y()) / box.height(), (q.x() - c.x()) / box.width()));
  };
  const qreal a0 = angle(start);
  qreal sweep = angle(end) - a0;
  // Equal start and end angles give 360, a full ellipse, rather than nothing.
  if (sweep <= 0) sweep += 360;
  QPainterPath path;
  // A pie runs from the centre, along the arc and back; a chord closes the arc with a straight
  // line; an open arc is only stroked.
  if (kind == kPieArc) {
    path.moveTo(c);
    path.arcTo(box, a0, sweep);
    path.closeSubpath();
  } else {
    path.arcMoveTo(box, a0);
    path.arcTo(box, a0, sweep);
    if (kind == kChordArc) path.closeSubpath();
  }
  drawPath(path, kind != kOpenArc);
}

// Decodes the bytes as Latin-1 up to kMaxTextLength and drops trailing NULs left by padding. The
// width is the sum of the given advances or the font's measured advance. It is used for alignment,
// the background box and moving the current position.
void Player::text(const QPointF& at, const QByteArray& bytes, const std::vector<int>& dx, const QRectF* opaque) {
  QString s = QString::fromLatin1(bytes.left(kMaxTextLength));
  while (s.endsWith(QChar(0))) s.chop(1);
  // The save covers the font, the pen, and the translation and rotation below, so none of them
  // leak into later records.
  painter_.save();
  painter_.setFont(state_.font.font);
  // Metrics are taken for the painter's device so the ascent and widths match what is drawn.
  const QFontMetricsF fm(state_.font.font, painter_.device());
  const bool useCp = state_.textAlign & kTaUpdateCp;
  QPointF origin = useCp ? state_.position : at;
  qreal width = 0;
  if (!dx.empty()) {
    for (int i = 0; i < s.size() && i < int(dx.size()); ++i) width += dx[size_t(i)];
  } else {
    width = fm.horizontalAdvance(s);
  }
  if (opaque) {
    // The opaque box is filled before the translation, in logical coordinates, unlike the
    // per-string background below.
    painter_.fillRect(*opaque, state_.bkColor);
  }
  painter_.translate(origin);
  // Escapement is in tenths of a degree anticlockwise, and Qt rotates clockwise on a y-down
  // device, hence the sign. For example, 900 rotates by -90 degrees, so the text runs upward.
  if (state_.font.escapement) painter_.rotate(-state_.font.escapement / 10.0);
  qreal x = 0, y = 0;
  switch (state_.textAlign & kTaHorizontal) {
    case kTaCenter: x = -width / 2; break;
    case kTaRight: x = -width; break;
    default: break;
  }
  switch (state_.textAlign & kTaVertical) {
    case kTaBaseline: break;
    case kTaBottom: y = -fm.descent(); break;
    // Top alignment, the default, moves the baseline down by the ascent so the glyph tops sit on
    // the origin; bottom alignment moves it up by the descent.
    default: y = fm.ascent(); break;
  }
  // An opaque background mode paints a box behind the string only when no ExtTextOut box has
  // already been filled.
  if (state_.opaqueBk && !opaque) painter_.fillRect(QRectF(x, y - fm.ascent(), width, fm.height()), state_.bkColor);
  painter_.setPen(state_.textColor);
  if (dx.empty()) {
    painter_.drawText(QPointF(x, y), s);
  } else {
    qreal cx = x;
    // With advances, each character is placed separately; characters beyond the advance list use
    // the font's own advance.
    for (int i = 0; i < s.size(); ++i) {
      painter_.drawText(QPointF(cx, y), QString(s[i]));
      cx += i < int(dx.size()) ? dx[size_t(i)] : fm.horizontalAdvance(s[i]);
    }
  }
  painter_.restore();
  // Right-aligned text moves the current position left by its width, and other alignments move it
  // right. For example, width 40 at position (100, 0) leaves (60, 0) or (140, 0).
  if (useCp) state_.position.rx() += (state_.textAlign & kTaHorizontal) == kTaRight ? -width : width;
}

// Stretches the image into dest. Only kSrcAnd, kSrcPaint and kSrcInvert change the composition,
// and only when the engine supports raster ops; every other operation draws the image as a plain
// copy. A null image, such as a DIB that failed to decode, becomes a raster fill of dest.
void Player::bitmap(const QRectF& dest, const QImage& image, const QRect& source, uint32_t rop) {
  if (image.isNull()) {
    fillRop(dest, rop);
    return;
  }
  // Bitmaps in records are bottom-up: their source rectangle counts rows from the bottom.
  QRect src = source.isEmpty() ? image.rect()
                               : QRect(source.x(), image.height() - source.y() - source.height(), source.width(),
                                       source.height());
  // For example, a 100-row image with source y 0 and height 50 reads rows 50 to 99 of the QImage,
  // which stores rows top-down. A source outside the image is trimmed, and if nothing is left the
  // whole image is used.
  src = src.intersected(image.rect());
  if (src.isEmpty()) src = image.rect();
  painter_.save();
  const bool rasterOps = painter_.paintEngine() && painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  if (rasterOps) {
    if (rop == kSrcAnd) painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    else if (rop == kSrcPaint) painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    else if (rop == kSrcInvert) painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  }
  painter_.drawImage(dest.normalized(), image, src);
  painter_.restore();
}

// Blackness and whiteness ignore the brush. PatInvert XORs the brush into the destination and
// DstInvert inverts the destination; both are skipped when the engine lacks raster ops. PatCopy
// and every unknown operation fill with the current brush.
void Player::fillRop(const QRectF& dest, uint32_t rop) {
  const QRectF r = dest.normalized();
  const bool rasterOps = painter_.paintEngine() && painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  switch (rop) {
    case kBlackness: painter_.fillRect(r, Qt::black); return;
    case kWhiteness: painter_.fillRect(r, Qt::white); return;
    case kDstInvert:
    case kPatInvert:
      if (!rasterOps) return;
      painter_.save();
      painter_.setCompositionMode(rop == kDstInvert ? QPainter::RasterOp_NotDestination
                                                    : QPainter::RasterOp_SourceXorDestination);
      painter_.fillRect(r, rop == kDstInvert ? QBrush(Qt::white) : state_.brush);
      painter_.restore();
      return;
    case kPatCopy:
    default: painter_.fillRect(r, state_.brush); return;
  }
}

// Dispatches one record by its function. A record whose parameters are too short for its fields is
// skipped without drawing. Coordinates are read y before x, as the records store them.
void Player::play(uint16_t function, const Params& p) {
  switch (function) {
    case kSaveDC:
      // Past kMaxSavedStates, further saves are ignored, which keeps saved_ and the painter's own
      // stack at the same depth.
      if (saved_.size() >= kMaxSavedStates) return;
      saved_.push_back(state_);
      painter_.save();
      return;
    case kRestoreDC: {
      const int n = p.s16(0);
      // Negative: that many states back; positive: the n-th saved state.
      const int keep = n < 0 ? int(saved_.size()) + n : n - 1;
      if (keep < 0 || keep >= int(saved_.size())) return;
      while (int(saved_.size()) > keep) {
        state_ = saved_.back();
        saved_.pop_back();
        // Each pop restores the painter once, so its transform and clip match the restored window
        // state.
        painter_.restore();
      }
      return;
    }
    case kCreatePenIndirect:
      if (p.has(5)) create(makePen(p));
      return;
    case kCreateBrushIndirect:
      if (p.has(4)) create(makeBrush(p));
      return;
    case kCreateFontIndirect:
      if (p.has(9)) create(makeFont(p));
      return;
    case kDibCreatePatternBrush: {
      // The DIB follows two words of header. An undecodable DIB still creates a brush, a dense
      // black pattern, so the slot numbering stays in step.
      const QImage pattern = decodeDib(p.bytesFrom(2));
      create(pattern.isNull() ? QBrush(Qt::black, Qt::Dense4Pattern) : QBrush(pattern));
      return;
    }
    case kCreatePatternBrush: create(QBrush(Qt::black, Qt::Dense4Pattern)); return;
    case kCreatePalette:
    // Palettes and regions take a slot too, so the indexes of later objects match the record
    // stream's numbering.
    case kCreateRegion: create(Placeholder{}); return;
    case kSelectObject: select(p.u16(0)); return;
    case kDeleteObject: erase(p.u16(0)); return;
    case kSetTextColor: state_.textColor = p.color(0); return;
    case kSetBkColor: state_.bkColor = p.color(0); return;
    // Background mode 2 is opaque and any other value transparent; likewise fill mode 2 selects
    // winding and every other value even-odd.
    case kSetBkMode: state_.opaqueBk = p.u16(0) == 2; return;
    case kSetPolyFillMode: state_.fillRule = p.u16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; return;
    case kSetTextAlign: state_.textAlign = p.u16(0); return;
    case kSetWindowOrg:
      if (!p.has(2)) return;
      // Every window change rebuilds the transform at once, so the records that follow draw in the
      // new frame.
      state_.windowOrg = QPointF(p.s16(1), p.s16(0));
      applyTransform();
      return;
    case kSetWindowExt:
      if (!p.has(2)) return;
      state_.windowExt = QSizeF(p.s16(1), p.s16(0));
      applyTransform();
      return;
    case kOffsetWindowOrg:
      if (!p.has(2)) return;
      state_.windowOrg += QPointF(p.s16(1), p.s16(0));
      applyTransform();
      return;
    case kScaleWindowExt: {
      if (!p.has(4)) return;
      const int yDenom = p.s16(0), yNum = p.s16(1), xDenom = p.s16(2), xNum = p.s16(3);
      if (xDenom == 0 || yDenom == 0) return;
      // The word order is y denominator, y numerator, x denominator, x numerator. For example, an
      // extent of 1000 by 500 with x scaled by 1/2 and y by 3/1 becomes 500 by 1500.
      state_.windowExt = QSizeF(state_.windowExt.width() * xNum / xDenom, state_.windowExt.height() * yNum / yDenom);
      applyTransform();
      return;
    }
    case kMoveTo:
      if (p.has(2)) state_.position = QPointF(p.s16(1), p.s16(0));
      return;
    case kLineTo: {
      if (!p.has(2)) return;
      const QPointF to(p.s16(1), p.s16(0));
      painter_.setPen(state_.pen);
      // Draws with the pen alone and moves the current position to the line's end, so a run of
      // LineTo records draws a connected line.
      painter_.drawLine(state_.position, to);
      state_.position = to;
      return;
    }
    case kRectangle:
      if (!p.has(4)) return;
      {
        QPainterPath path;
        path.addRect(rect(p, 0));
        drawPath(path, true);
      }
      return;
    case kRoundRect:
      if (!p.has(6)) return;
      {
        QPainterPath path;
        // Words 0 and 1 are the corner ellipse's height and width; halving them gives the radii Qt
        // expects.
        path.addRoundedRect(rect(p, 2), std::abs(p.s16(1)) / 2.0, std::abs(p.s16(0)) / 2.0);
        drawPath(path, true);
      }
      return;
    case kEllipse:
      if (!p.has(4)) return;
      {
        QPainterPath path;
        path.addEllipse(rect(p, 0));
        drawPath(path, true);
      }
      return;
    case kArc: arc(p, kOpenArc); return;
    case kPie: arc(p, kPieArc); return;
    case kChord: arc(p, kChordArc); return;
    case kPolygon:
    case kPolyline: {
      // Word 0 is the point count; a polyline is stroked, unclosed and unfilled.
      const int count = p.s16(0);
      if (count <= 0 || !p.has(1 + 2 * count)) return;
      const QPolygonF polygon = points(p, 1, count);
      QPainterPath path;
      path.setFillRule(state_.fillRule);
      path.addPolygon(polygon);
      if (function == kPolygon) path.closeSubpath();
      drawPath(path, function == kPolygon);
      return;
    }
    case kPolyPolygon: {
      // Word 0 is the number of polygons, then one point count each, then all the points. For
      // example, polygons of 3 and 4 points put their counts at words 1 and 2 and their points at
      // words 3 to 8 and 9 to 16, so the record needs 17 words. A truncated list draws none of the
      // polygons.
      const int polygons = p.u16(0);
      if (!p.has(1 + polygons)) return;
      QPainterPath path;
      path.setFillRule(state_.fillRule);
      int at = 1 + polygons;
      for (int i = 0; i < polygons; ++i) {
        const int count = p.u16(1 + i);
        if (!p.has(at + 2 * count)) return;
        path.addPolygon(points(p, at, count));
        path.closeSubpath();
        at += 2 * count;
      }
      drawPath(path, true);
      return;
    }
    case kSetPixel:
      // The colour is at words 0 and 1, then y and x; one logical unit is filled.
      if (p.has(4)) painter_.fillRect(QRectF(p.s16(3), p.s16(2), 1, 1), p.color(0));
      return;
    case kTextOut: {
      const int length = p.s16(0);
      // The string is padded to whole words: length 5 takes 3 words, putting y at word 4 and x at
      // word 5.
      const int stringWords = (length + 1) / 2;
      if (length <= 0 || !p.has(1 + stringWords + 2)) return;
      const QByteArray bytes = p.bytesFrom(1).left(length);
      text(QPointF(p.s16(1 + stringWords + 1), p.s16(1 + stringWords)), bytes, {}, nullptr);
      return;
    }
    case kExtTextOut: {
      if (!p.has(4)) return;
      const QPointF at(p.s16(1), p.s16(0));
      const int length = p.s16(2);
      const int options = p.u16(3);
      int word = 4;
      QRectF box;
      // Either option brings a rectangle at words 4 to 7 before the string.
      const bool hasRect = options & (kEtoOpaque | kEtoClipped);
      if (hasRect) {
        if (!p.has(8)) return;
        box = QRectF(QPointF(p.s16(4), p.s16(5)), QPointF(p.s16(6), p.s16(7))).normalized();
        word = 8;
      }
      // A non-positive length draws no text and only paints the opaque rectangle if asked.
      if (length <= 0) {
        if (options & kEtoOpaque) painter_.fillRect(box, state_.bkColor);
        return;
      }
      const int stringWords = (length + 1) / 2;
      if (!p.has(word + stringWords)) return;
      const QByteArray bytes = p.bytesFrom(word).left(length);
      std::vector<int> dx;
      const int dxAt = word + stringWords;
      // Advances are optional and used only when the record holds one word per byte after the
      // string. For example, length 3 with a rectangle puts the string at words 8 and 9 and the
      // advances at words 10 to 12.
      if (p.has(dxAt + length)) {
        dx.reserve(size_t(length));
        for (int i = 0; i < length; ++i) dx.push_back(p.s16(dxAt + i));
      }
      // The clip is intersected under a save, so it ends with this record.
      if (options & kEtoClipped) {
        painter_.save();
        painter_.setClipRect(box, Qt::IntersectClip);
      }
      text(at, bytes, dx, (options & kEtoOpaque) ? &box : nullptr);
      if (options & kEtoClipped) painter_.restore();
      return;
    }
    case kIntersectClipRect:
      if (p.has(4)) painter_.setClipRect(rect(p, 0), Qt::IntersectClip);
      return;
    case kExcludeClipRect: {
      if (!p.has(4)) return;
      QPainterPath everything;
      // Exclusion is done as an intersection with everything but the hole; the outer rectangle
      // spans the whole 16-bit coordinate range.
      everything.addRect(QRectF(-32768, -32768, 65536, 65536));
      QPainterPath hole;
      hole.addRect(rect(p, 0));
      painter_.setClipPath(everything.subtracted(hole), Qt::IntersectClip);
      return;
    }
    // Any region selection turns clipping off, since region contents are not kept.
    case kSelectClipRegion: painter_.setClipping(false); return;
    case kPatBlt:
      // The raster op is at words 0 and 1, then height, width, y and x.
      if (p.has(6)) fillRop(QRectF(p.s16(5), p.s16(4), p.s16(3), p.s16(2)), p.u32(0));
      return;
    case kStretchDib: {
      if (!p.has(11)) return;
      // Words 0 and 1 hold the raster op and word 2 is skipped; source height, width, y and x are
      // at words 3 to 6, the destination at 7 to 10, and the DIB from word 11.
      const QRectF dest(p.s16(10), p.s16(9), p.s16(8), p.s16(7));
      const QRect source(p.s16(6), p.s16(5), p.s16(4), p.s16(3));
      bitmap(dest, decodeDib(p.bytesFrom(11)), source, p.u32(0));
      return;
    }
    case kDibStretchBlt: {
      // Without a bitmap the record has one more reserved word and fills with the brush.
      const bool withBitmap = p.words() > 11;
      if (!p.has(10)) return;
      // d shifts the destination past the extra word. For example, an 11-word record has no bitmap
      // and reads its destination from words 7 to 10.
      const int d = withBitmap ? 0 : 1;
      const QRectF dest(p.s16(9 + d), p.s16(8 + d), p.s16(7 + d), p.s16(6 + d));
      if (!withBitmap) {
        fillRop(dest, p.u32(0));
        return;
      }
      const QRect source(p.s16(5), p.s16(4), p.s16(3), p.s16(2));
      bitmap(dest, decodeDib(p.bytesFrom(10)), source, p.u32(0));
      return;
    }
    case kDibBitBlt: {
      const bool withBitmap = p.words() > 9;
      if (!p.has(8)) return;
      const int d = withBitmap ? 0 : 1;
      const QRectF dest(p.s16(7 + d), p.s16(6 + d), p.s16(5 + d), p.s16(4 + d));
      if (!withBitmap) {
        fillRop(dest, p.u32(0));
        return;
      }
      // The source size is taken from the destination, because this record gives no separate
      // source extent.
      const QRect source(p.s16(3), p.s16(2), int(dest.width()), int(dest.height()));
      bitmap(dest, decodeDib(p.bytesFrom(8)), source, p.u32(0));
      return;
    }
    case kSetDibToDev: {
      if (!p.has(9)) return;
      const QRectF dest(p.s16(8), p.s16(7), p.s16(6), p.s16(5));
      // No source rectangle means the whole image, and operation 0 matches none of the raster ops,
      // so the image is drawn as a plain copy.
      bitmap(dest, decodeDib(p.bytesFrom(9)), QRect(), 0);
      return;
    }
    default:
      // Viewport, mapping mode, palettes, escapes, flood fills: nothing to draw.
      return;
  }
}

}  // namespace metafile
