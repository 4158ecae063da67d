/*
 * Starts the viewer: stores the command line, runs the start procedure, then runs the event loop.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/glimmerby/modGen.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  glimmerby::modGen::Main();
  return app.exec();
}
