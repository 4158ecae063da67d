/*
 * Builds the "Tray Icon" page with InTray, ToolTip and Enabled fields. readFields copies the
 * control's values into the fields, and writeFields applies them through the control's setters, so
 * design-time rules such as not touching the shell still hold. Any edit marks the page changed.
 */
#include "controls/tray/TrayPropertyPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/tray/Tray.h"

namespace tray {

TrayPropertyPage::TrayPropertyPage(Tray& tray, QWidget* parent)
    : com::PropertyPage(parent),
      tray_(tray),
      chkInTray_(new QCheckBox(QStringLiteral("InTray"), this)),
      txtToolTip_(new QLineEdit(this)),
      chkEnabled_(new QCheckBox(QStringLiteral("Enabled"), this)) {
  setWindowTitle(QStringLiteral("Tray Icon"));
  // The object names let callers find the fields with findChild.
  chkInTray_->setObjectName(QStringLiteral("chkInTray"));
  txtToolTip_->setObjectName(QStringLiteral("txtToolTip"));
  chkEnabled_->setObjectName(QStringLiteral("chkEnabled"));

  auto* layout = new QFormLayout(this);
  layout->addRow(chkInTray_);
  auto* label = new QLabel(QStringLiteral("ToolTip:"), this);
  label->setBuddy(txtToolTip_);
  layout->addRow(label, txtToolTip_);
  layout->addRow(chkEnabled_);

  // The fields are filled before the signals are connected, so loading the values does not mark
  // the page changed.
  readBack();
  connect(chkInTray_, &QCheckBox::toggled, this, &TrayPropertyPage::markChanged);
  connect(txtToolTip_, &QLineEdit::textChanged, this, &TrayPropertyPage::markChanged);
  connect(chkEnabled_, &QCheckBox::toggled, this, &TrayPropertyPage::markChanged);
}

void TrayPropertyPage::readFields() {
  chkInTray_->setChecked(tray_.inTray());
  txtToolTip_->setText(tray_.toolTip());
  chkEnabled_->setChecked(tray_.enabled());
}

void TrayPropertyPage::writeFields() {
  // Applied through the setters, so in user mode InTray adds or deletes the icon before the new
  // tip is sent.
  tray_.setInTray(chkInTray_->isChecked());
  tray_.setToolTip(txtToolTip_->text());
  tray_.setEnabled(chkEnabled_->isChecked());
}

}  // namespace tray
