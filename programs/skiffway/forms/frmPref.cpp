/*
 * Lets the person edit the home page and the Auto New Window option, and shows the tray option
 * without letting it change. The constructor builds the layout, connects the buttons and loads the
 * stored values. OK saves them through modProp and closes only when every write succeeds; Cancel
 * closes without saving. The three home page buttons only fill the text box.
 */
#include "programs/skiffway/forms/frmPref.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/skiffway/forms/frmBrowser.h"
#include "programs/skiffway/forms/frmMain.h"
#include "programs/skiffway/modProp.h"

namespace skiffway {

frmPref::frmPref(frmMain& main) : QDialog(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), main_(main) {
  setWindowTitle(QStringLiteral("Prefrences"));
  fraHP = new QGroupBox(QStringLiteral("Homepage"), this);
  txtHP = new QLineEdit(fraHP);
  cmdCurrent = new QPushButton(QStringLiteral("Use Current"), fraHP);
  cmdDefault = new QPushButton(QStringLiteral("Use Default"), fraHP);
  cmdBlank = new QPushButton(QStringLiteral("Use Blank"), fraHP);
  auto* hp = new QGridLayout(fraHP);
  hp->addWidget(txtHP, 0, 0, 1, 3);
  hp->addWidget(cmdCurrent, 1, 0);
  hp->addWidget(cmdDefault, 1, 1);
  hp->addWidget(cmdBlank, 1, 2);

  optAuto = makeOptionPair(QStringLiteral("Auto New Window"), this);
  optQuit = makeOptionPair(QStringLiteral("Run in tray"), this);
  // Shown, not changed here: the hidden options change it.
  optQuit.frame->setEnabled(false);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* pairs = new QHBoxLayout;
  pairs->addWidget(optAuto.frame);
  pairs->addWidget(optQuit.frame);
  auto* window = new QVBoxLayout(this);
  window->addWidget(fraHP);
  window->addLayout(pairs);
  window->addLayout(buttons);
  // The dialog is fixed at its natural size, widened to at least 420 pixels.
  setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

  connect(cmdOK, &QPushButton::clicked, this, &frmPref::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPref::cmdCancel_Click);
  connect(cmdCurrent, &QPushButton::clicked, this, &frmPref::cmdCurrent_Click);
  connect(cmdDefault, &QPushButton::clicked, this, &frmPref::cmdDefault_Click);
  connect(cmdBlank, &QPushButton::clicked, this, &frmPref::cmdBlank_Click);
  // Loading comes last so that every widget it fills already exists.
  LoadPrefs();
}

void frmPref::LoadPrefs() {
  const modProp& prop = main_.Prop();
  txtHP->setText(prop.Get_Homepage());
  optQuit.fill(prop.Get_Quit_en());
  optAuto.fill(prop.Get_Auto_New_en());
  // With no browser window open there is no current address to take.
  cmdCurrent->setEnabled(main_.ActiveBrowser() != nullptr);
}

void frmPref::SavePrefs() {
  const modProp& prop = main_.Prop();
  // Values are written one at a time and each write may raise, so a failure partway leaves the
  // earlier values saved. optQuit cannot change here, so it writes back what LoadPrefs filled in.
  prop.Set_Homepage(txtHP->text());
  prop.Set_Quit_en(optQuit.value());
  prop.Set_Auto_New_en(optAuto.value());
}

void frmPref::cmdOK_Click() {
  try {
    SavePrefs();
  } catch (const com::Error& e) {
    // On failure the message names the error and the dialog stays open for another try.
    forms::MsgBox(QStringLiteral("The preferences were not saved\n%1").arg(e.description), forms::vbCritical,
                  forms::App::Title());
    return;
  }
  accept();
}

void frmPref::cmdCurrent_Click() {
  // Copies the address box text of the active browser; with none open nothing happens.
  if (frmBrowser* window = main_.ActiveBrowser()) txtHP->setText(window->cmbAdr->currentText());
}

// Adds the trailing "/" that the built-in home page is stored without.
void frmPref::cmdDefault_Click() { txtHP->setText(kDefaultHomepage + u'/'); }

void frmPref::cmdBlank_Click() { txtHP->setText(QStringLiteral("about:blank")); }

}  // namespace skiffway
