/*
 * Starts the Qt application, passes the command line to App, builds the main window through
 * modGeneral::Main, then runs the event loop.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/rolodane/modGeneral.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  rolodane::modGeneral::Main();
  return app.exec();
}
