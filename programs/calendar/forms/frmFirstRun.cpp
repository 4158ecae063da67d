/*
 * A welcome dialog for the first start whose two buttons pass the main form to modFile, to create
 * a new calendar file or to open one. Either button then closes the dialog as accepted, whatever
 * modFile did.
 */
#include "programs/calendar/forms/frmFirstRun.h"

#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modFile.h"

namespace calendarapp {

frmFirstRun::frmFirstRun(frmMain& main, QWidget* owner)
    : FirstRunForm(owner,
                   QStringLiteral("Welcome to Tallowby Calendar.\n\n"
                                  "Since this is your first time using Tallowby Calendar must\n"
                                  "first create an Calendar file to use.\n"
                                  "If you already have an Calendar File you can open it."),
                   QStringLiteral("Create a new Calendar"), QStringLiteral("Open an existing Calendar")),
      main_(main) {}

void frmFirstRun::cmdNew_Click() {
  modFile::NewCalendar(main_);
  accept();
}

void frmFirstRun::cmdOpen_Click() {
  QString path;
  // An empty path goes to OpenCalendar, and the dialog is accepted whatever the result.
  modFile::OpenCalendar(main_, path);
  accept();
}

}  // namespace calendarapp
