/*
 * Stores the command line, runs the editor's start-up, which reads it, then runs Qt's event loop.
 */
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/quillmere/modGeneral.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  quillmere::modGeneral::Main();
  return app.exec();
}
