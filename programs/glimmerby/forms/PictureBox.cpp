/*
 * Image control that keeps a picture and its size in twips. Unstretched, SetPicture and SetStretch
 * resize it to the picture's pixel size through fitPicture. SetWidth and SetHeight store twips and
 * resize to whole pixels through applySize. paintEvent draws the picture at its own size or scaled
 * to the control, and plays metafiles from their records when stretched.
 */
#include "programs/glimmerby/forms/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/com/Picture.h"
#include "platform/forms/Runtime.h"
#include "platform/metafile/Metafile.h"

namespace glimmerby {

// Left non-opaque, so what lies behind shows where no picture is drawn.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void PictureBox::SetPicture(std::shared_ptr<com::Picture> picture) {
  picture_ = std::move(picture);
  if (!stretch_) fitPicture();
  update();
}

void PictureBox::SetStretch(bool stretch) {
  stretch_ = stretch;
  if (!stretch_) fitPicture();
  update();
}

void PictureBox::SetWidth(double twips) {
  width_ = twips;
  applySize();
}

void PictureBox::SetHeight(double twips) {
  height_ = twips;
  applySize();
}

void PictureBox::fitPicture() {
  // With no picture the size is 0 x 0, so the control shrinks to nothing.
  const QSize pixels = picture_ ? picture_->image().size() : QSize(0, 0);
  width_ = forms::pixelsToTwips(pixels.width(), Qt::Horizontal);
  height_ = forms::pixelsToTwips(pixels.height(), Qt::Vertical);
  applySize();
}

void PictureBox::applySize() {
  resize(forms::twipsToPixels(width_, Qt::Horizontal), forms::twipsToPixels(height_, Qt::Vertical));
}

void PictureBox::paintEvent(QPaintEvent* event) {
  if (!picture_ || picture_->image().isNull()) return;
  QPainter p(this);
  p.setClipRect(event->rect());
  // Unstretched, the target is the picture's own size at the corner; any part beyond the control
  // is clipped.
  const QRectF target = stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), QSizeF(picture_->image().size()));
  if (stretch_ && picture_->format() == com::Picture::Format::Metafile) {
    p.setRenderHint(QPainter::Antialiasing);
    metafile::play(picture_->data(), p, target);
    return;
  }
  // Only the exposed part is drawn: a large zoom paints no more than the window shows.
  if (target.size() != QSizeF(picture_->image().size())) p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, picture_->image());
}

}  // namespace glimmerby
