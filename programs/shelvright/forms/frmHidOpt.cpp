/*
 * The hidden options dialog edits the stored settings through modGen::Prop. Form_Load copies the
 * settings into the controls. OK writes each one back and has the main window apply them, and
 * Reset, after a Yes, deletes the settings listed by ResetValueNames and applies the defaults. The
 * form keeps no settings of its own, so Form_Load must run before each showing to reflect what is
 * stored.
 */
#include "programs/shelvright/forms/frmHidOpt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/SuiteLogo.h"
#include "programs/shelvright/forms/frmMain.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modProp.h"

namespace shelvright {

frmHidOpt::frmHidOpt(frmMain* main) : QDialog(main), main_(main) {
  setObjectName(QStringLiteral("frmHidOpt"));
  setWindowTitle(QStringLiteral("Hidden Options"));
  // Blocks input to every other window while shown.
  setWindowModality(Qt::ApplicationModal);
  setWindowIcon(QIcon(QPixmap::fromImage(forms::suiteLogo(64))));

  auto* fraFolders = new QGroupBox(QStringLiteral("Default folders"), this);
  txtSource = new QLineEdit(fraFolders);
  txtDest = new QLineEdit(fraFolders);
  auto* folders = new QFormLayout(fraFolders);
  folders->addRow(QStringLiteral("Libraries:"), txtSource);
  folders->addRow(QStringLiteral("System folder:"), txtDest);

  auto* fraOptions = new QGroupBox(QStringLiteral("Options"), this);
  chkCopy_en = new QCheckBox(QStringLiteral("Show the Copy command"), fraOptions);
  chkReg_en = new QCheckBox(QStringLiteral("Show the Reg command"), fraOptions);
  chkDebug_Mode = new QCheckBox(QStringLiteral("Debug mode"), fraOptions);
  txtVersion = new QLineEdit(fraOptions);
  auto* options = new QFormLayout(fraOptions);
  options->addRow(chkCopy_en);
  options->addRow(chkReg_en);
  options->addRow(chkDebug_Mode);
  options->addRow(QStringLiteral("Version:"), txtVersion);

  cmdReset = new QPushButton(QStringLiteral("Reset to factory defaults"), this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter presses OK.
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdReset);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);

  auto* window = new QVBoxLayout(this);
  window->addWidget(fraFolders);
  window->addWidget(fraOptions);
  window->addLayout(buttons);
  // Starts at the layout's natural size, at least 480 pixels wide.
  resize(sizeHint().expandedTo(QSize(480, 0)));

  connect(cmdOK, &QPushButton::clicked, this, &frmHidOpt::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmHidOpt::cmdCancel_Click);
  connect(cmdReset, &QPushButton::clicked, this, &frmHidOpt::cmdReset_Click);
}

void frmHidOpt::Form_Load() {
  const modProp& prop = modGen::Prop();
  txtSource->setText(prop.Get_Source_fol());
  txtDest->setText(prop.Get_Dest_fol());
  chkCopy_en->setChecked(prop.Get_Copy_en());
  chkReg_en->setChecked(prop.Get_Reg_en());
  chkDebug_Mode->setChecked(prop.Get_Debug_Mode());
  txtVersion->setText(prop.Get_Version());
}

void frmHidOpt::cmdOK_Click() {
  const modProp& prop = modGen::Prop();
  // An empty box is stored as empty; any other text is stored with WithTrailingSlash applied.
  const auto folder = [](const QLineEdit* box) {
    return box->text().isEmpty() ? QString() : WithTrailingSlash(box->text());
  };
  // The settings are written one after another. If one fails, those before it stay written, the
  // message is shown, and the form stays open without the main window applying anything.
  try {
    prop.Set_Source_fol(folder(txtSource));
    prop.Set_Dest_fol(folder(txtDest));
    prop.Set_Copy_en(chkCopy_en->isChecked());
    prop.Set_Reg_en(chkReg_en->isChecked());
    prop.Set_Debug_Mode(chkDebug_Mode->isChecked());
    prop.Set_Version(txtVersion->text());
  } catch (const com::Error& e) {
    forms::MsgBox(QStringLiteral("The options could not be saved\r\n%1").arg(e.description), forms::vbCritical,
                  forms::App::Title());
    return;
  }
  // Reached only after every write has succeeded.
  main_->ApplySettings();
  close();
}

void frmHidOpt::cmdCancel_Click() { close(); }

void frmHidOpt::cmdReset_Click() {
  // The question lists the names from ResetValueNames, joined with commas.
  const QString question =
      QStringLiteral("Reset to factory defaults?\r\nThis deletes the settings %1.")
          .arg(modProp::ResetValueNames().join(QStringLiteral(", ")));
  // Any answer other than Yes leaves the settings alone.
  if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, forms::App::Title()) != forms::vbYes) return;
  modGen::Prop().ResetToDefaults();
  main_->ApplySettings();
  close();
}

}  // namespace shelvright
