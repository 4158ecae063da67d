/*
 * Starts the application, records the command line, runs the splash, which opens the main window,
 * then the event loop.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/wharfling/forms/frmSplash.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  wharfling::frmSplash splash;
  splash.Form_Load();
  return app.exec();
}
