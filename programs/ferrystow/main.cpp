/*
 * Records the command line, runs the start procedure, then enters the Qt event loop.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/ferrystow/modGen.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  ferrystow::modGen::Main();
  return app.exec();
}
