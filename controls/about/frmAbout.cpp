/*
 * Builds the about box as a frameless, always-on-top modal dialog, laid out in twips inside one
 * raised frame, and decides how it closes. fill must be called before exec: it sets the texts, the
 * logo and the expected password, and it clears PassRight. sizeForCredits then fixes the size. A
 * mouse press on the dialog hides it and leaves PassRight as it was. Enter in the password field
 * hides it only when the text equals HiddenPass. The caller reads PassRight after exec returns.
 */
#include "controls/about/frmAbout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/forms/Runtime.h"

namespace about {
namespace {

using forms::twipsToPixels;

// Form and frame sizes in twips; twips() converts a whole rectangle, with the vertical values
// converted on their own axis.
constexpr int kFormWidth = 6240;
constexpr int kFormHeight = 4785;
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 97;
constexpr int kFrameWidth = 6000;
constexpr int kFrameHeight = 4590;
// A credits label at this top that is 300 twips high would end 30 twips below the 4590-twip frame,
// which is why sizeForCredits resizes the label and grows the frame.
constexpr int kCreditsTop = 4320;  // inside the frame, under the password row

QRect twips(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
               twipsToPixels(height, Qt::Vertical));
}

// Makes a child label with its own point size and weight; by default it is 9 points and not bold.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect where, int points = 9, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  QFont font = l->font();
  font.setPointSizeF(points);
  font.setBold(bold);
  l->setFont(font);
  l->setGeometry(where);
  return l;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About"));
  setModal(true);
  setAutoFillBackground(true);

  fraMainFrame = new QFrame(this);
  fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
  fraMainFrame->setFrameShape(QFrame::Panel);
  fraMainFrame->setFrameShadow(QFrame::Raised);
  fraMainFrame->setLineWidth(2);

  Image1 = label(fraMainFrame, "Image1", {}, twips(240, 240, 1440, 1440));
  Image1->setScaledContents(true);
  lblProductName = label(fraMainFrame, "lblProductName", {}, twips(1920, 240, 3840, 600), 18, true);
  lblProductName->setStyleSheet(QStringLiteral("color: #000080"));
  lblVersion = label(fraMainFrame, "lblVersion", {}, twips(1920, 900, 3840, 300), 10, true);
  lblPlatform = label(fraMainFrame, "lblPlatform", QStringLiteral("9x/ME/2000"), twips(1920, 1230, 3840, 300));

  auto* line = new QFrame(fraMainFrame);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(twips(240, 1860, 5520, 60));

  lblCompany = label(fraMainFrame, "lblCompany", QStringLiteral("Part of the Tallowby suite of desktop programs."),
                     twips(240, 2040, 5520, 300));
  lblQuote = label(fraMainFrame, "lblQuote",
                   QStringLiteral("\u201cA little light goes a long way.\u201d\nMade to be small, plain and dependable."),
                   twips(240, 2460, 5520, 720));
  lblQuote->setWordWrap(true);
  QFont italic = lblQuote->font();
  italic.setItalic(true);
  lblQuote->setFont(italic);

  lblHint = label(fraMainFrame, "lblHint", QStringLiteral("Click anywhere to close."), twips(240, 3780, 3600, 300), 8);
  lblHint->setStyleSheet(QStringLiteral("color: #606060"));
  txtPass = new QLineEdit(fraMainFrame);
  txtPass->setObjectName(QStringLiteral("txtPass"));
  txtPass->setEchoMode(QLineEdit::Password);
  txtPass->setFrame(false);
  txtPass->setGeometry(twips(4200, 3750, 1560, 330));
  // Lets eventFilter catch Enter before the line edit or the dialog handles it.
  txtPass->installEventFilter(this);

  lblSpecial = label(fraMainFrame, "lblSpecial", {}, twips(240, kCreditsTop, 5520, 300));
  lblSpecial->setWordWrap(true);
  lblSpecial->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Starts at the credits-hidden size; a caller that wants the credits calls sizeForCredits(true)
  // after fill, once the label holds its text.
  sizeForCredits(false);
}

void frmAbout::fill(const QString& appName, const QString& version, const QString& specialThanks, const QImage& logo,
                    const QString& hiddenPass) {
  lblProductName->setText(appName);
  lblVersion->setText(version);
  lblSpecial->setText(specialThanks);
  Image1->setPixmap(QPixmap::fromImage(logo));
  HiddenPass = hiddenPass;
  // Reset on every fill, so a reused form does not carry over an earlier right answer.
  PassRight = false;
}

void frmAbout::sizeForCredits(bool showSpecialThanks) {
  int extra = 0;
  if (showSpecialThanks) {
    const int width = lblSpecial->width();
    // The height the word-wrapped label needs at its current width, or its size hint if that is
    // taller.
    extra = std::max(lblSpecial->heightForWidth(width), lblSpecial->sizeHint().height());
    // The label keeps its top at kCreditsTop and takes height extra, and the frame grows by the
    // same extra. Its bottom therefore stays about 270 twips above the frame's bottom, however
    // long the text: 4320 + extra against 4590 + extra.
    lblSpecial->resize(width, extra);
  }
  lblSpecial->setVisible(showSpecialThanks);
  const QRect frame = twips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
  fraMainFrame->setGeometry(frame.adjusted(0, 0, 0, extra));
  // Only the height grows; the width stays at kFormWidth.
  setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight, Qt::Vertical) + extra);
}

void frmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base show, so the focus lands in the password field and typing goes there at
  // once.
  txtPass->setFocus();
}

void frmAbout::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Any click closes the box; PassRight keeps the value set by fill or by the last Enter, which is
  // false unless the password matched.
  hide();
}

void frmAbout::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Stays in front, with the focus, until it is closed.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
    raise();
    activateWindow();
  }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtPass && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Only Return and Enter on the password field are taken here; every other key, and every
      // event for another object, falls through to QDialog.
      txtPass_KeyPress(key);
      return true;  // Enter never reaches the dialog's own handling
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmAbout::txtPass_KeyPress(QKeyEvent*) {
  txtPass->setFocus();
  // An empty password never opens the hidden options.
  if (HiddenPass.isEmpty()) return;
  // Exact, case-sensitive comparison; after a wrong password the box stays open and the focus
  // stays in the field.
  PassRight = txtPass->text() == HiddenPass;
  if (PassRight) hide();
}

}  // namespace about
