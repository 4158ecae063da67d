/*
 * A dialog of checkboxes for eight modProp settings. Form_Load copies the stored values in at
 * construction. OK writes every box back, emits optionsSaved and accepts. Cancel rejects without
 * writing. Reset asks first, then emits resetRequested and closes without writing. The modProp is
 * held by reference, so it must outlive the dialog.
 */
#include "programs/ferrystow/forms/frmHidOpt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/ferrystow/modProp.h"

namespace ferrystow {

frmHidOpt::frmHidOpt(const modProp& prop, QWidget* parent) : QDialog(parent), prop_(prop) {
  setWindowTitle(QStringLiteral("Hidden Options"));
  // Application modal: every other window of the program is blocked while this one is open.
  setWindowModality(Qt::ApplicationModal);

  auto* fraWizard = new QGroupBox(QStringLiteral("Wizard"), this);
  chkMode0_en = new QCheckBox(QStringLiteral("Allow backups"), fraWizard);
  chkMode1_en = new QCheckBox(QStringLiteral("Allow restores"), fraWizard);
  chkUseDefault = new QCheckBox(QStringLiteral("Start in the mode used last"), fraWizard);
  auto* wizard = new QVBoxLayout(fraWizard);
  wizard->addWidget(chkMode0_en);
  wizard->addWidget(chkMode1_en);
  wizard->addWidget(chkUseDefault);

  auto* fraBackup = new QGroupBox(QStringLiteral("Backup"), this);
  chkRecurse = new QCheckBox(QStringLiteral("Include sub-folders"), fraBackup);
  chkSysHid = new QCheckBox(QStringLiteral("Include hidden and system files"), fraBackup);
  chkFreshen = new QCheckBox(QStringLiteral("Only add new and changed files"), fraBackup);
  auto* backup = new QVBoxLayout(fraBackup);
  backup->addWidget(chkRecurse);
  backup->addWidget(chkSysHid);
  backup->addWidget(chkFreshen);

  auto* fraRestore = new QGroupBox(QStringLiteral("Restore"), this);
  chkOverwrite = new QCheckBox(QStringLiteral("Replace existing files"), fraRestore);
  chkExtractNew = new QCheckBox(QStringLiteral("Only restore files newer than the ones in the folder"), fraRestore);
  auto* restore = new QVBoxLayout(fraRestore);
  restore->addWidget(chkOverwrite);
  restore->addWidget(chkExtractNew);

  cmdReset = new QPushButton(QStringLiteral("Reset to factory defaults"), this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdReset);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);

  auto* window = new QVBoxLayout(this);
  window->addWidget(fraWizard);
  window->addWidget(fraBackup);
  window->addWidget(fraRestore);
  window->addSpacing(6);
  window->addLayout(buttons);
  // The size is fixed at the layout's hint, widened to at least 420 pixels, and cannot be resized.
  setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

  connect(cmdOK, &QPushButton::clicked, this, &frmHidOpt::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmHidOpt::cmdCancel_Click);
  connect(cmdReset, &QPushButton::clicked, this, &frmHidOpt::cmdReset_Click);
  // Runs last, once every checkbox exists, so each one starts at its stored value.
  Form_Load();
}

void frmHidOpt::Form_Load() {
  chkMode0_en->setChecked(prop_.Get_Mode0_en());
  chkMode1_en->setChecked(prop_.Get_Mode1_en());
  chkUseDefault->setChecked(prop_.Get_UseDefault());
  chkRecurse->setChecked(prop_.Get_Recurse());
  chkSysHid->setChecked(prop_.Get_SysHid());
  chkFreshen->setChecked(prop_.Get_Freshen());
  chkOverwrite->setChecked(prop_.Get_Overwrite());
  chkExtractNew->setChecked(prop_.Get_ExtractNew());
}

void frmHidOpt::cmdOK_Click() {
  prop_.Set_Mode0_en(chkMode0_en->isChecked());
  prop_.Set_Mode1_en(chkMode1_en->isChecked());
  prop_.Set_UseDefault(chkUseDefault->isChecked());
  prop_.Set_Recurse(chkRecurse->isChecked());
  prop_.Set_SysHid(chkSysHid->isChecked());
  prop_.Set_Freshen(chkFreshen->isChecked());
  prop_.Set_Overwrite(chkOverwrite->isChecked());
  prop_.Set_ExtractNew(chkExtractNew->isChecked());
  // Sent only after all eight settings are written, so a listener reads the new values.
  emit optionsSaved();
  accept();
}

void frmHidOpt::cmdCancel_Click() { reject(); }

void frmHidOpt::cmdReset_Click() {
  // Any answer but Yes leaves the dialog open with nothing changed.
  if (forms::MsgBox(QStringLiteral("Reset every setting to its factory default?"), forms::vbYesNo | forms::vbQuestion,
                    forms::App::Title()) != forms::vbYes)
    return;
  emit resetRequested();
  // close() ends the dialog with no setting written: the checkboxes' state is dropped.
  close();
}

}  // namespace ferrystow
