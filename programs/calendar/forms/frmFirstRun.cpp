#include "programs/calendar/forms/frmFirstRun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modFile.h"

namespace calendarapp {

frmFirstRun::frmFirstRun(frmMain& main, QWidget* owner) : QDialog(owner), main_(main) {
  setWindowTitle(QStringLiteral("Welcome"));
  lblWelc = new QLabel(QStringLiteral("Welcome to Tallowby Calendar.\n\n"
                                      "Since this is your first time using Tallowby Calendar must\n"
                                      "first create an Calendar file to use.\n"
                                      "If you already have an Calendar File you can open it."),
                       this);
  cmdNew = new QPushButton(QStringLiteral("Create a new Calendar"), this);
  cmdOpen = new QPushButton(QStringLiteral("Open an existing Calendar"), this);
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
  modFile::NewCalendar(main_);
  accept();
}

void frmFirstRun::cmdOpen_Click() {
  QString path;
  modFile::OpenCalendar(main_, path);
  accept();
}

}  // namespace calendarapp
