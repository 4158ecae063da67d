/*
 * Starts the browser. Web preparation runs before QApplication exists, and the command line is
 * recorded before modMain::Main reads it. The event loop then starts.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "platform/web/WebApplication.h"
#include "programs/skiffway/modMain.h"

int main(int argc, char** argv) {
  web::prepareApplication();
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  skiffway::modMain::Main();
  return app.exec();
}
