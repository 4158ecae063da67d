// hopstart [appname]: starts an installed program of the suite by its name.
#include <QApplication>

#include "platform/forms/App.h"
#include "programs/hopstart/forms/frmMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  hopstart::frmMain form;
  form.show();
  return app.exec();
}
