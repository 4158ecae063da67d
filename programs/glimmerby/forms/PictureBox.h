#pragma once
// The image control of a picture window: shows a picture at its own pixel size, or stretched to the
// control's size. The stretched picture is drawn at paint time, never kept as a scaled copy, so any
// zoom costs no memory; a metafile is played from its records at the shown size.
#include <QWidget>
#include <memory>

namespace com {
class Picture;
}

namespace glimmerby {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  std::shared_ptr<com::Picture> Picture() const { return picture_; }
  // Unstretched, the control takes the picture's pixel size.
  void SetPicture(std::shared_ptr<com::Picture> picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  // The control's size in twips, as last set (the shown size is whole pixels).
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetWidth(double twips);
  void SetHeight(double twips);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void fitPicture();
  void applySize();

  std::shared_ptr<com::Picture> picture_;
  bool stretch_ = false;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace glimmerby
