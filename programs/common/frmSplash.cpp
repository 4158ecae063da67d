/*
 * Builds the splash window in code, with design sizes in twips converted to pixels, and keeps the
 * focus on it until unload. showSplash constructs it and runs Form_Load. Form_Load fills the
 * version and description from forms::App, centres and shows the window and pumps events. While
 * the splash is visible, each loss of activation calls Form_LostFocus, which takes the focus back
 * unless another modal widget is active. Meanwhile the splash records the last other top-level
 * widget that gained focus, so unload can hand the focus to it before the splash deletes itself.
 */
#include "programs/common/frmSplash.h"
#include "platform/forms/SuiteLogo.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"

namespace common {
namespace {

using forms::twipsToPixels;

// Left and width convert on the default axis, top and height on Qt::Vertical.
QRect twips(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
               twipsToPixels(height, Qt::Vertical));
}

QFont tahoma(double points, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Each label is owned by its parent through Qt's parent-child tree, so it is never deleted
// explicitly.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect where, const QFont& font) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setFont(font);
  l->setGeometry(where);
  return l;
}

const QString kDarkBlue = QStringLiteral("color: #000080");

}  // namespace

frmSplash::frmSplash(bool withStatusLabel) : QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  // Setting a fixed size makes the minimum and maximum equal, so the frameless window cannot be
  // resized.
  setFixedSize(twipsToPixels(5025), twipsToPixels(4875, Qt::Vertical));

  fraMainFrame = new QGroupBox(this);
  fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
  fraMainFrame->setGeometry(twips(120, 0, 4785, 4815));

  // The version is right-aligned on the design's right edge; the box reaches further left than the
  // design so that the bold text is not cut.
  lblVersion = label(fraMainFrame, "lblVersion", QStringLiteral("Version"), twips(1755, 4440, 2880, 285),
                     tahoma(12, true));
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  lblProductName[0] = label(fraMainFrame, "lblProductName_0", QStringLiteral("Tallowby"),
                            twips(240, 600, 1575 + 900, 585), tahoma(24, true));
  lblProductName[0]->setStyleSheet(kDarkBlue);
  lblProductName[1] = label(fraMainFrame, "lblProductName_1", QStringLiteral("Product"), twips(180, 1680, 4380, 1695),
                            tahoma(30.75, true));
  lblProductName[1]->setStyleSheet(kDarkBlue);
  lblProductName[1]->setWordWrap(true);
  lblProductName[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Image1 = label(fraMainFrame, "Image1", {}, twips(3360, 300, 1200, 1200), font());
  // The logo is drawn at the label's pixel width, so it matches the converted 1200-twip box
  // across.
  Image1->setPixmap(QPixmap::fromImage(forms::suiteLogo(Image1->width())));

  if (withStatusLabel) {
    Label1 = label(fraMainFrame, "Label1", {}, twips(240, 3840, 4320, 285), tahoma(8, false));
  }
  // Every change of the application's focus window is watched, so that unload can find the window
  // that wanted the focus while the splash was up.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmSplash::noteWindowAskingForFocus);
}

void frmSplash::noteWindowAskingForFocus(QWindow* window) {
  // Null changes and the splash's own window are ignored, so lastAsking_ only ever names another
  // window.
  if (!window || window == windowHandle()) return;
  // A later match overwrites an earlier one; the QPointer clears itself if that widget is
  // destroyed before unload.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) lastAsking_ = w;
}

frmSplash::~frmSplash() = default;

frmSplash* frmSplash::showSplash(bool withStatusLabel) {
  auto* form = new frmSplash(withStatusLabel);
  form->Form_Load();
  return form;
}

void frmSplash::Form_Load() {
  lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                          .arg(forms::App::Major())
                          .arg(forms::App::Minor())
                          .arg(forms::App::Revision()));
  lblProductName[1]->setText(forms::App::FileDescription());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  takeFocus();
  // Events are pumped so the splash is drawn before showSplash returns.
  forms::DoEvents();
}

void frmSplash::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // Only a loss of activation while the splash is shown grabs the focus back; unload hides the
  // window first, so its hand-off is not undone here.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) Form_LostFocus();
}

void frmSplash::Form_LostFocus() {
  // A modal form shown over the splash (the first start's welcome) must stay in front and usable.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
  takeFocus();
  forms::DoEvents();
}

void frmSplash::takeFocus() {
  raise();
  activateWindow();
  setFocus();
}

void frmSplash::unload() {
  hide();
  // The window that wanted the focus while the splash was up gets it now.
  if (lastAsking_ && lastAsking_->isVisible()) lastAsking_->activateWindow();
  // Deletion waits for the event loop's deferred-delete pass; the tests flush it with
  // sendPostedEvents.
  deleteLater();
}

}  // namespace common
