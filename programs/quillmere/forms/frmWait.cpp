#include "programs/quillmere/forms/frmWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"

namespace quillmere {

namespace {
QPointer<frmWait> g_wait;
}

frmWait::frmWait(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmWait"));
  setWindowTitle(forms::App::Title());
  // The code goes on while it shows; the person's clicks and keys wait, so no second command
  // starts in the middle of this one.
  setWindowModality(Qt::WindowModal);
  Message = new QLineEdit(this);
  Message->setObjectName(QStringLiteral("Message"));
  Message->setReadOnly(true);
  Message->setFrame(false);
  Message->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Message);
  setFixedSize(forms::twipsToPixels(4200), forms::twipsToPixels(700, Qt::Vertical));
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

frmWait::~frmWait() { QApplication::restoreOverrideCursor(); }

void frmWait::SetMessage(const QString& text, QWidget* owner) {
  if (!g_wait) g_wait = new frmWait(owner);
  g_wait->Message->setText(text);
  g_wait->Message_Change();
}

void frmWait::Message_Change() {
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
  activateWindow();
  Message->setFocus();
  forms::DoEvents();
}

void frmWait::Unload() {
  if (!g_wait) return;
  frmWait* wait = g_wait;
  g_wait = nullptr;
  const bool hadFocus = wait->isActiveWindow();
  QWidget* owner = wait->parentWidget();
  wait->hide();
  delete wait;
  // The focus goes back to the window the message covered (keys sent meanwhile go there).
  if (hadFocus && owner && owner->isVisible()) owner->window()->activateWindow();
}

frmWait* frmWait::Loaded() { return g_wait; }

}  // namespace quillmere
