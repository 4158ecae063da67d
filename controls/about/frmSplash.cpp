/*
 * Shows the control's splash as a frameless top-level window that pulls the focus back whenever it
 * loses it while visible. Through the application's focusWindowChanged signal it records the last
 * other top-level widget that got the focus, and unload hands activation back to that widget. load
 * centres the window on the primary screen; the same instance is shown and hidden again across
 * calls.
 */
#include "controls/about/frmSplash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "platform/forms/Runtime.h"

namespace about {
namespace {

using forms::twipsToPixels;

QRect twips(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
               twipsToPixels(height, Qt::Vertical));
}

}  // namespace

frmSplash::frmSplash() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  // Closing must not delete the window: the control keeps it in a QPointer and reuses it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  setFixedSize(twipsToPixels(5025), twipsToPixels(3375, Qt::Vertical));

  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setLineWidth(2);
  // Set after setFixedSize, so the frame covers the whole window.
  frame->setGeometry(rect());

  Image1 = new QLabel(frame);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  Image1->setGeometry(twips(240, 240, 1440, 1440));
  lblProductName = new QLabel(frame);
  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  QFont big = lblProductName->font();
  big.setPointSizeF(22);
  big.setBold(true);
  lblProductName->setFont(big);
  lblProductName->setStyleSheet(QStringLiteral("color: #000080"));
  lblProductName->setWordWrap(true);
  lblProductName->setGeometry(twips(1920, 360, 2880, 1200));
  lblVersion = new QLabel(frame);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  QFont bold = lblVersion->font();
  bold.setPointSizeF(12);
  bold.setBold(true);
  lblVersion->setFont(bold);
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblVersion->setGeometry(twips(1920, 2760, 2880, 360));
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmSplash::noteWindowWantingFocus);
}

frmSplash::~frmSplash() = default;

void frmSplash::noteWindowWantingFocus(QWindow* window) {
  // Ignores a change to no window and a change to the splash's own window.
  if (!window || window == windowHandle()) return;
  // Keeps the last top-level widget whose window matches; the QPointer clears itself if that
  // widget is deleted.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) lastWanting_ = w;
}

void frmSplash::fill(const QString& name, const QString& versionText, const QImage& logo) {
  lblProductName->setText(name);
  lblVersion->setText(versionText);
  Image1->setPixmap(QPixmap::fromImage(logo));
}

void frmSplash::load() {
  // Without a primary screen, the window is shown where it already is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  takeFocusBack();
}

void frmSplash::unload() {
  hide();
  // Only a widget that still exists and is still visible gets the focus back.
  if (lastWanting_ && lastWanting_->isVisible()) lastWanting_->activateWindow();
}

void frmSplash::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
    // Whenever another window becomes active while the splash is shown, the splash takes the
    // activation back.
    takeFocusBack();
  }
}

void frmSplash::takeFocusBack() {
  show();
  raise();
  activateWindow();
  // forms::DoEvents runs after the activation request and before control returns to the caller.
  forms::DoEvents();
}

}  // namespace about
