/*
 * Creates the Qt application, passes on the command line, runs start-up, then loops on events.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/calendar/modMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  calendarapp::modMain::Main();
  return app.exec();
}
