/*
 * Draws its text wrapped to the widget's own width and tells layouts how tall that wrapping makes
 * it, so a layout can give it height for width. One routine, layOut, does both jobs: it measures
 * when given no painter and measures while drawing when given one. Because of that, the height a
 * layout reserves always matches what is painted. setText and font changes call updateGeometry so
 * the parent layout asks for the height again.
 */
#include "programs/ferrystow/forms/WrappingLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ferrystow {

WrappingLabel::WrappingLabel(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // With this flag set, layouts call heightForWidth at the width they offer instead of trusting
  // sizeHint's height.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void WrappingLabel::setText(const QString& text) {
  // Setting the same text again returns here, with no new layout and no repaint.
  if (text == text_) return;
  text_ = text;
  setToolTip(text);
  updateGeometry();
  update();
}

int WrappingLabel::layOut(int width, QPainter* painter) const {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // A zero or negative width, as before the widget is laid out, still lays out, at one pixel per
  // line.
  const qreal lineWidth = qMax(1, width);
  qreal y = 0;
  // Each "\n"-separated paragraph gets its own QTextLayout, stacked below the previous one at y.
  for (const QString& paragraph : text_.split(u'\n')) {
    QTextLayout layout(paragraph, font(), const_cast<WrappingLabel*>(this));
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout.endLayout();
    // An empty paragraph still takes one line's spacing, so "a\n\nb" keeps a blank line between a
    // and b.
    if (paragraph.isEmpty()) height = fontMetrics().lineSpacing();
    if (painter) layout.draw(painter, QPointF(0, y));
    y += height;
  }
  // Rounds up so the last line is never clipped: three lines of 15.5 give 46.5, returned as 47.
  return int(std::ceil(y));
}

int WrappingLabel::heightForWidth(int width) const { return layOut(width, nullptr); }

QSize WrappingLabel::sizeHint() const {
  // The preferred width is 40 average characters, e.g. 280 pixels at 7 per character, with the
  // height wrapping needs there.
  const int width = fontMetrics().averageCharWidth() * 40;
  return {width, heightForWidth(width)};
}

// Any width will do: the text wraps between characters when it has to.
QSize WrappingLabel::minimumSizeHint() const { return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()}; }

void WrappingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // Painting lays out at the current width, the same way heightForWidth measured it.
  layOut(width(), &painter);
}

void WrappingLabel::changeEvent(QEvent* event) {
  // A new font changes the line heights, so the layout is asked to measure again.
  if (event->type() == QEvent::FontChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace ferrystow
