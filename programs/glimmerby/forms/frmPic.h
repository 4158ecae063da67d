#pragma once
// A picture window: one per opened file or pasted picture, a child of the main window. It keeps
// the picture's own size (hundredths of a millimetre), zooms it by a percentage, sizes itself
// around it, names its file in the main window's status bar when activated, and asks about saving
// when a pasted picture that was never saved is closed.
#include <QWidget>
#include <memory>

class QLineEdit;
class QMdiSubWindow;
class QScrollArea;

namespace com {
class Picture;
}

namespace glimmerby {

class PictureBox;
class frmMain;

class frmPic : public QWidget {
  Q_OBJECT
 public:
  // The largest zoomed picture, in pixels a side: a zoom past it is refused.
  static constexpr int kMaxShownPixels = 32000;
  // The window's smallest width and the room above the picture, in twips.
  static constexpr double kMinWidth = 1680;
  static constexpr double kExtraHeight = 500;

  explicit frmPic(frmMain& main);
  ~frmPic() override;

  // Loads the file `path` into this window. Each step that fails is skipped.
  void SetPic(const QString& path);
  // The same with the picture already read from `path` (the open command checks it first).
  void SetPic(const QString& path, std::shared_ptr<com::Picture> picture);
  // A pasted picture: "Unsaved Picture", no file, the kept size taken as SetPic takes it.
  void SetPasted(std::shared_ptr<com::Picture> picture);
  // Scales the shown picture; `percent` holds the scaled value afterwards. A percentage that is
  // not above 0 or that would show the picture larger than kMaxShownPixels raises 5 or 6 and
  // changes nothing.
  void Zoom(double& percent);

  QString Pic() const { return pic_; }
  void SetPicPath(const QString& path) { pic_ = path; }
  std::shared_ptr<com::Picture> Picture() const;
  int32_t KeptWidth() const { return keptWidth_; }
  int32_t KeptHeight() const { return keptHeight_; }
  // The frame the main window's workspace gives this window.
  QMdiSubWindow* Frame() const;

  // Event handlers.
  void Form_Activate();
  void Form_Resize();
  // The close question; false keeps the window open.
  bool Form_QueryUnload();
  void Form_Unload();
  bool Unloaded() const { return unloaded_; }
  void Text1_KeyPress(int keyAscii);

  PictureBox* Pbox;
  QLineEdit* Text1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keepSize(const com::Picture& picture);

  frmMain& main_;
  QScrollArea* scroller_;
  QString pic_;
  int32_t keptHeight_ = 0;
  int32_t keptWidth_ = 0;
  bool resizing_ = false;
  bool unloaded_ = false;
};

}  // namespace glimmerby
