#pragma once
// Text that wraps at word boundaries where it can and between any two characters where it
// must: a long path without blanks stays whole on several lines instead of being cut off at
// the edge. Lines break at "\n".
#include <QWidget>

namespace ferrystow {

class WrappingLabel : public QWidget {
  Q_OBJECT
 public:
  explicit WrappingLabel(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Lays the text out in `width`; draws it when a painter is given. Returns the height used.
  int layOut(int width, QPainter* painter) const;

  QString text_;
};

}  // namespace ferrystow
