/*
 * Builds a picture window as a scroll area holding a PictureBox, with a zoom box floating over its
 * top right corner. SetPic or SetPasted put a picture in the box and keep its size in hundredths
 * of a millimetre. Zoom turns a percentage of that kept size into a size in twips for the box, and
 * Form_Resize then fits the workspace frame around the box while the frame is in its normal state.
 * Closing first runs Form_QueryUnload, which asks only about windows without a file, then
 * Form_Unload, which reports the window to the main window once, whether it is reached from
 * closeEvent or from the destructor.
 */
#include "programs/glimmerby/forms/frmPic.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "platform/com/Error.h"
#include "platform/com/Picture.h"
#include "platform/forms/App.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedStatusBar.h"
#include "platform/forms/Runtime.h"
#include "programs/glimmerby/forms/PictureBox.h"
#include "programs/glimmerby/forms/frmMain.h"

namespace glimmerby {

namespace {
// Twips per hundredth of a millimetre: Zoom multiplies the percentage by this before applying it
// to the kept size.
constexpr double kHimetricToTwips = 0.56666666666666;
const QString kSource = QStringLiteral("frmPic");
}  // namespace

frmPic::frmPic(frmMain& main) : main_(main) {
  // Closing deletes the window, and its destructor runs Form_Unload.
  setAttribute(Qt::WA_DeleteOnClose);
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  // The box keeps its zoomed size instead of following the viewport, so scroll bars can appear
  // when they are allowed.
  scroller_->setWidgetResizable(false);
  scroller_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Pbox = new PictureBox;
  scroller_->setWidget(Pbox);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller_);
  // The zoom box sits in the top right corner, as small as a percentage needs: beside a narrow
  // picture, over the corner of a wide one.
  Text1 = new QLineEdit(QStringLiteral("100"), this);
  Text1->setToolTip(QStringLiteral("Zoom in percent: type a number and press Enter"));
  // Sized for five digit widths plus 12 pixels of padding, and one line of text plus 4 pixels.
  Text1->setFixedSize(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12,
                      Text1->fontMetrics().height() + 4);
  // Raised above the scroll area so the picture never covers the box.
  Text1->raise();
  // Enter is passed on as key code 13, the only key Text1_KeyPress acts on.
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(13); });
}

frmPic::~frmPic() { Form_Unload(); }

// Null until the window is placed in a workspace frame, so callers check the result.
QMdiSubWindow* frmPic::Frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::shared_ptr<com::Picture> frmPic::Picture() const { return Pbox->Picture(); }

void frmPic::SetPic(const QString& path) { SetPic(path, com::Picture::load(path)); }

void frmPic::SetPic(const QString& path, std::shared_ptr<com::Picture> picture) {
  pic_ = path;
  if (path.isEmpty()) return;
  // The last three characters, in lower case, pick the icon: "a.GIF" gives "gif". A key with no
  // icon leaves the icon as it was.
  const QString key = path.right(3).toLower();
  if (main_.imlPicIcons.contains(key)) {
    setWindowIcon(main_.imlPicIcons.icon(key));
    // The workspace's frame shows the icon; it does not follow the form's own.
    if (QMdiSubWindow* frame = Frame()) frame->setWindowIcon(windowIcon());
  }
  setWindowTitle(path);
  // An unreadable file leaves the picture and the kept size as they were; the zoom still runs.
  if (picture) {
    Pbox->SetPicture(picture);
    keepSize(*picture);
  }
  // A 100% zoom that overflows raises an error, which is swallowed here so the window still opens
  // at its previous box size.
  double percent = 100;
  try {
    Zoom(percent);
  } catch (const com::Error&) {
  }
}

void frmPic::SetPasted(std::shared_ptr<com::Picture> picture) {
  pic_.clear();
  setWindowTitle(QStringLiteral("Unsaved Picture"));
  Pbox->SetPicture(picture);
  // No zoom runs here, so the box keeps whatever size SetPicture gives it.
  if (picture) keepSize(*picture);
}

void frmPic::keepSize(const com::Picture& picture) {
  keptHeight_ = picture.himetricHeight();
  keptWidth_ = picture.himetricWidth();
}

void frmPic::Zoom(double& percent) {
  // Both errors are raised before any member changes, so a refused zoom leaves the window as it
  // was.
  if (!std::isfinite(percent) || percent <= 0) com::raise(com::err::kInvalidProcedureCall, kSource);
  const double scaled = percent * kHimetricToTwips;
  // At 100%, scaled is 56.67, and a kept width of 1058 gives 0.5667 × 1058 ≈ 599.5 twips.
  const double height = scaled / 100 * keptHeight_;
  const double width = scaled / 100 * keptWidth_;
  if (forms::pixelsToTwips(kMaxShownPixels, Qt::Horizontal) < width ||
      forms::pixelsToTwips(kMaxShownPixels, Qt::Vertical) < height)
    com::raise(com::err::kOverflow, kSource);
  // The caller gets back the scaled value, not the percentage it passed: 100 comes back as about
  // 56.67.
  percent = scaled;
  Pbox->SetStretch(true);
  Pbox->SetHeight(height);
  Pbox->SetWidth(width);
  Form_Resize();
}

void frmPic::Form_Resize() {
  QMdiSubWindow* frame = Frame();
  // resizing_ is set while this method resizes the frame. The resize event that follows reaches
  // Form_Resize through eventFilter and returns here.
  if (!frame || resizing_) return;
  // In the normal state the window follows the picture and the workspace scrolls; maximised, the
  // window scrolls its picture itself.
  const bool normal = !(frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
  const Qt::ScrollBarPolicy bars = normal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  scroller_->setHorizontalScrollBarPolicy(bars);
  scroller_->setVerticalScrollBarPolicy(bars);
  frame->setToolTip(pic_);
  if (!normal) return;
  // The frame is never narrower than kMinWidth, and it gets kExtraHeight twips above the picture's
  // height.
  const double width = Pbox->Width() >= kMinWidth ? Pbox->Width() : kMinWidth;
  const double height = Pbox->Height() + kExtraHeight;
  resizing_ = true;
  frame->resize(forms::twipsToPixels(width, Qt::Horizontal), forms::twipsToPixels(height, Qt::Vertical));
  resizing_ = false;
}

void frmPic::Form_Activate() { main_.SetStatusPath(pic_); }

bool frmPic::Form_QueryUnload() {
  // Only a window without a file, meaning a pasted picture that was never saved, is asked about.
  if (!pic_.isEmpty()) return true;
  switch (forms::MsgBox(QStringLiteral("Do you wish to save you file before closing"),
                        forms::vbYesNoCancel | forms::vbQuestion, forms::App::Title())) {
    case forms::vbCancel: return false;
    case forms::vbYes:
      // This window's picture, whichever window is active; a cancelled or failed save keeps it.
      return main_.SavePicture(*this, frmMain::LeaveOpen);
    // No closes without saving.
    default: return true;
  }
}

void frmPic::Form_Unload() {
  // Both closeEvent and the destructor call this, so the flag keeps the main window from being
  // told twice.
  if (unloaded_) return;
  unloaded_ = true;
  main_.WindowUnloaded(this);
}

void frmPic::Text1_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  const QString text = Text1->text().trimmed();
  bool ok = false;
  // The C locale is tried first, so "50.5" works everywhere. The system locale is then tried for
  // forms such as "50,5".
  double percent = QLocale::c().toDouble(text, &ok);
  if (!ok) percent = QLocale().toDouble(text, &ok);
  if (!ok || percent <= 0) {
    forms::MsgBox(QStringLiteral("Type the zoom as a percentage greater than 0, for example 50 or 200."),
                  forms::vbExclamation, forms::App::Title());
    return;
  }
  try {
    Zoom(percent);
  } catch (const com::Error&) {
    // Only the overflow error can reach this point, because a percentage at or below 0 was refused
    // above.
    forms::MsgBox(QStringLiteral("A zoom of %1% would make the picture larger than %2 x %2 pixels.")
                      .arg(text)
                      .arg(kMaxShownPixels),
                  forms::vbExclamation, forms::App::Title());
  }
}

void frmPic::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The box is kept 2 pixels inside the top right corner, and at x 0 when the window is narrower
  // than the box.
  Text1->move(std::max(0, width() - Text1->width() - 2), 2);
}

void frmPic::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open after Cancel, or after a save that was cancelled or
  // failed.
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

bool frmPic::eventFilter(QObject* watched, QEvent* event) {
  // A resize or a state change of the frame, such as maximising, reruns the fitting and the choice
  // of scroll bars.
  if (watched == Frame() && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
    Form_Resize();
  return QWidget::eventFilter(watched, event);
}

}  // namespace glimmerby
