#pragma once
// Plays metafile records into a QPainter, keeping the device context's state as the records
// change it: the object table, the selected pen, brush and font, colours, modes, the current
// position, the window's origin and extent, and the saved states.
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <variant>
#include <vector>

#include "platform/metafile/Records.h"

namespace metafile {

class Player {
 public:
  // `window` is the logical frame the records draw in until they set their own; `target` is where
  // it lands on the painter.
  Player(QPainter& painter, const QRectF& target, const QRect& window, int objectCount);

  // Plays the records from `offset`; stops at the end record or at the first broken record.
  void playAll(const QByteArray& data, int offset);

 private:
  struct Font {
    QFont font;
    int escapement = 0;  // tenths of a degree, anticlockwise
  };
  struct Placeholder {};  // palettes and regions: they hold a slot and draw nothing
  using Object = std::variant<std::monostate, QPen, QBrush, Font, Placeholder>;

  struct State {
    QPen pen;
    QBrush brush;
    Font font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool opaqueBk = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int textAlign = 0;
    QPointF position;
    QPointF windowOrg;
    QSizeF windowExt;
  };

  void play(uint16_t function, const Params& p);
  void applyTransform();
  void create(Object object);
  void select(int index);
  void erase(int index);

  QPen makePen(const Params& p) const;
  QBrush makeBrush(const Params& p) const;
  Font makeFont(const Params& p) const;

  // Shapes with the current pen and brush.
  void drawPath(const QPainterPath& path, bool fill);
  QRectF rect(const Params& p, int first) const;  // bottom, right, top, left at `first`
  QPolygonF points(const Params& p, int first, int count) const;
  void arc(const Params& p, int kind);
  void text(const QPointF& at, const QByteArray& bytes, const std::vector<int>& dx, const QRectF* opaque);
  void bitmap(const QRectF& dest, const QImage& image, const QRect& source, uint32_t rop);
  void fillRop(const QRectF& dest, uint32_t rop);

  QPainter& painter_;
  QRectF target_;
  std::vector<Object> objects_;
  State state_;
  std::vector<State> saved_;
  QTransform base_;
};

}  // namespace metafile
