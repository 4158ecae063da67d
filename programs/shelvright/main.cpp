// Shelvright: copies control libraries into the system folder and registers them there.
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/shelvright/modGen.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  shelvright::modGen::Main();
  return app.exec();
}
