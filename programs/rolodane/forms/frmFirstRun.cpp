#include "programs/rolodane/forms/frmFirstRun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "programs/rolodane/forms/frmMain.h"
#include "programs/rolodane/modFile.h"

namespace rolodane {

namespace {
QString withExtension(QString name) {
  if (name.right(3).toLower() != QLatin1String("kvx")) name += QStringLiteral(".kvx");
  return name;
}
}  // namespace

frmFirstRun::frmFirstRun(frmMain& main, QWidget* owner) : QDialog(owner), main_(main) {
  setWindowTitle(QStringLiteral("Welcome"));
  lblWelc = new QLabel(QStringLiteral("Welcome to Tallowby Rolodane.\r\n\r\n"
                                      "Since this is your first time using Tallowby Rolodane must\r\n"
                                      "first create an Rolodane file to use.\r\n"
                                      "If you already have an Rolodane you can open it."),
                       this);
  cmdNew = new QPushButton(QStringLiteral("Create a new Rolodane"), this);
  cmdOpen = new QPushButton(QStringLiteral("Open an existing Rolodane"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdNew);
  buttons->addWidget(cmdOpen);
  auto* window = new QVBoxLayout(this);
  window->addWidget(lblWelc);
  window->addLayout(buttons);
  connect(cmdNew, &QPushButton::clicked, this, &frmFirstRun::cmdNew_Click);
  connect(cmdOpen, &QPushButton::clicked, this, &frmFirstRun::cmdOpen_Click);
}

void frmFirstRun::cmdNew_Click() {
  try {
    main_.ComDlg.CancelError = true;
    main_.ComDlg.DialogTitle = QStringLiteral("Save New Rolodane As...");
    main_.ComDlg.FileName = QString();
    main_.ComDlg.ShowSave();
    QString path = withExtension(main_.ComDlg.FileName);
    NewRolodane(main_, path);
    accept();
  } catch (const com::Error&) {
  }
}

void frmFirstRun::cmdOpen_Click() {
  try {
    main_.ComDlg.CancelError = true;
    main_.ComDlg.DialogTitle = QStringLiteral("Select Rolodane To Open...");
    main_.ComDlg.FileName = QString();
    main_.ComDlg.ShowOpen();
    QString path = withExtension(main_.ComDlg.FileName);
    OpenRolodane(main_, path);
    accept();
  } catch (const com::Error&) {
  }
}

}  // namespace rolodane
