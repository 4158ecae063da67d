/*
 * A modal dialog, owned by the main window, that copies the editor's settings into four check
 * boxes and a text box when it is built, and writes them back only through OK. The folder button
 * asks the main window's folder browser control for a location and puts any answer in the text
 * box. Cancel and closing the dialog leave the settings as they were.
 */
#include "programs/quillmere/forms/frmOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/folderbrowser/FolBrwClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/WindowHandle.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/modProp.h"

namespace quillmere {

// The main window is the parent, so the dialog is deleted with it if not before. GetSet runs last,
// once every control it writes exists.
frmOptions::frmOptions(frmMain& main) : QDialog(&main), main_(main) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  chkAutoNew = new QCheckBox(QStringLiteral("Auto New"), options);
  chkTray = new QCheckBox(QStringLiteral("Shrink to Tray"), options);
  chkSticky = new QCheckBox(QStringLiteral("Sticky Buttons"), options);
  chkDicLoad = new QCheckBox(QStringLiteral("Load Dictionary on Startup"), options);
  auto* optionsLayout = new QVBoxLayout(options);
  for (QCheckBox* box : {chkAutoNew, chkTray, chkSticky, chkDicLoad}) optionsLayout->addWidget(box);

  auto* location = new QGroupBox(QStringLiteral("Open/Save Location"), this);
  txtOSloc = new QLineEdit(location);
  cmdBrowse = new QPushButton(QStringLiteral("..."), location);
  cmdBrowse->setToolTip(QStringLiteral("Select default Open/Save location"));
  auto* locationLayout = new QHBoxLayout(location);
  locationLayout->addWidget(txtOSloc, 1);
  locationLayout->addWidget(cmdBrowse);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addWidget(location);
  layout->addLayout(buttons);
  setMinimumWidth(420);

  connect(cmdBrowse, &QPushButton::clicked, this, &frmOptions::cmdBrowse_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
  GetSet();
}

void frmOptions::GetSet() {
  const modProp& prop = main_.Prop();
  chkAutoNew->setChecked(prop.Get_AutoNew());
  // The tray box is the inverse of the stored setting: TrayShow true leaves Shrink to Tray
  // unticked.
  chkTray->setChecked(!prop.Get_TrayShow());
  chkSticky->setChecked(prop.Get_StickyBtn());
  chkDicLoad->setChecked(prop.Get_StartupDicLoad());
  txtOSloc->setText(prop.Get_OSloc());
}

void frmOptions::SaveSet() {
  const modProp& prop = main_.Prop();
  // Ticked or greyed counts as on.
  prop.Set_AutoNew(chkAutoNew->checkState() != Qt::Unchecked);
  // The inverse again: an unticked Shrink to Tray stores TrayShow as true, so GetSet then SaveSet
  // with no change writes back the same value.
  prop.Set_TrayShow(chkTray->checkState() == Qt::Unchecked);
  prop.Set_StickyBtn(chkSticky->checkState() != Qt::Unchecked);
  prop.Set_StartupDicLoad(chkDicLoad->checkState() != Qt::Unchecked);
  prop.Set_OSloc(txtOSloc->text());
}

void frmOptions::cmdBrowse_Click() {
  // Without the folder browser control the button does nothing.
  if (!main_.FolBrw1) return;
  QString folder;
  try {
    folder = main_.FolBrw1->call(folbrw::kBrowse, {QStringLiteral("Select default Open/Save location"), forms::hWnd(this)})
                 .toString();
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
  // A failed or cancelled browse leaves the folder empty, so the typed location stays; a failure
  // is only logged.
  if (!folder.isEmpty()) txtOSloc->setText(folder);
}

void frmOptions::cmdOK_Click() {
  // The settings are stored before accept, so they are in place by the time the dialog ends.
  SaveSet();
  accept();
}

void frmOptions::cmdCancel_Click() { reject(); }

}  // namespace quillmere
