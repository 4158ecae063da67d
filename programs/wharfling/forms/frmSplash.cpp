/*
 * A frameless splash window shows a fixed caption, the product name and the version. Form_Load
 * shows it and pumps events so it paints, then fills in the labels and pumps events again. It then
 * creates the main window, which deletes itself when closed, shows it and closes the splash. The
 * new window is returned to the caller.
 */
#include "programs/wharfling/forms/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"
#include "programs/wharfling/forms/frmMain.h"

namespace wharfling {

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  lblProductName = new QLabel(frame);
  QFont big = lblProductName->font();
  // The product name is drawn 2.2 times the default size: a 9-point font becomes 19.8 points.
  big.setPointSizeF(big.pointSizeF() * 2.2);
  big.setBold(true);
  lblProductName->setFont(big);
  lblVersion = new QLabel(frame);
  auto* inner = new QVBoxLayout(frame);
  inner->addStretch(1);
  inner->addWidget(new QLabel(QStringLiteral("Tallowby"), frame), 0, Qt::AlignCenter);
  inner->addWidget(lblProductName, 0, Qt::AlignCenter);
  inner->addWidget(lblVersion, 0, Qt::AlignCenter);
  inner->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  setFixedSize(360, 200);
}

frmMain* frmSplash::Form_Load() {
  show();
  forms::DoEvents();
  lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                          .arg(forms::App::Major())
                          .arg(forms::App::Minor())
                          .arg(forms::App::Revision()));
  lblProductName->setText(forms::App::FileDescription());
  // Events run again so the filled-in labels paint before the main window is built.
  forms::DoEvents();
  auto* main = new frmMain;
  // The main window frees itself on close, so the caller need not delete it.
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->show();
  close();
  return main;
}

}  // namespace wharfling
