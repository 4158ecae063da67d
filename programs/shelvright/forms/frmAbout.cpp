/*
 * The about box shows the suite logo, the title, the description and the stored version, and it
 * watches the keys typed into it for the hidden sequence. Form_Load resets the count and fills in
 * the version. keyPressEvent advances typed_ on each matching letter, and on Enter it closes the
 * box. It opens frmHidOpt only when every letter of kHiddenKeys came in order. The hidden options
 * form is made once, parented to the main window, and then reused; QPointer clears hidOpt_ if that
 * form is destroyed.
 */
#include "programs/shelvright/forms/frmAbout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/App.h"
#include "platform/forms/SuiteLogo.h"
#include "programs/shelvright/forms/frmHidOpt.h"
#include "programs/shelvright/forms/frmMain.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modProp.h"

namespace shelvright {

// Each key's text is compared with one character of this string, so case matters.
const QString frmAbout::kHiddenKeys = QStringLiteral("KBNDRW");

frmAbout::frmAbout(frmMain* main) : QDialog(main), main_(main) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About %1").arg(forms::App::Title()));
  setWindowIcon(QIcon(QPixmap::fromImage(forms::suiteLogo(64))));

  imgLogo = new QLabel(this);
  imgLogo->setPixmap(QPixmap::fromImage(forms::suiteLogo(72)));
  lblTitle = new QLabel(QStringLiteral("Tallowby Shelvright"), this);
  QFont big = lblTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  lblTitle->setFont(big);
  lblDescription = new QLabel(
      QStringLiteral("Copies ActiveX libraries into the system folder and registers them there."), this);
  lblDescription->setWordWrap(true);
  lblVersion = new QLabel(this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  // The box itself takes the keys, so the hidden sequence is not swallowed by the button.
  cmdOK->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);

  auto* text = new QVBoxLayout;
  text->addWidget(lblTitle);
  text->addWidget(lblDescription);
  text->addWidget(lblVersion);
  text->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(imgLogo, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  auto* window = new QVBoxLayout(this);
  window->addLayout(top, 1);
  window->addLayout(buttons);
  // Fixed at the layout's natural size, but at least 400 pixels wide.
  setFixedSize(sizeHint().expandedTo(QSize(400, 0)));

  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load() {
  typed_ = 0;
  lblVersion->setText(QStringLiteral("Version ") + modGen::Prop().Get_Version());
  // The box itself takes focus so that keys reach keyPressEvent.
  setFocus();
}

void frmAbout::cmdOK_Click() { close(); }

frmHidOpt* frmAbout::HiddenOptions() const { return hidOpt_; }

void frmAbout::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Checked before the count is reset. The box closes first and the options open after it.
    const bool unlocked = typed_ == kHiddenKeys.size();
    typed_ = 0;
    close();
    if (unlocked) ShowHiddenOptions();
    return;
  }
  if (key == Qt::Key_Escape) {
    close();
    return;
  }
  const QString text = event->text();
  if (text.isEmpty()) return;  // Shift and the like are part of typing a capital
  // A wrong key restarts the sequence, but if that key is the first letter it counts as one typed:
  // after "KK", typed_ is 1. A letter typed after the full sequence also fails this test, so
  // "KBNDRWX" followed by Enter does not unlock.
  if (typed_ < kHiddenKeys.size() && text == kHiddenKeys.at(typed_))
    ++typed_;
  else
    typed_ = text == kHiddenKeys.at(0) ? 1 : 0;
}

void frmAbout::ShowHiddenOptions() {
  // Parented to the main window rather than to this box.
  if (!hidOpt_) hidOpt_ = new frmHidOpt(main_);
  hidOpt_->Form_Load();
  hidOpt_->show();
  hidOpt_->raise();
  hidOpt_->activateWindow();
}

}  // namespace shelvright
