/*
 * Runs start-up and keeps the main window in a guarded pointer, which becomes null once the window
 * is deleted. MainWindow, Unload and ShowError check that pointer. Main reads the command line:
 * "/p" prints a picture and ends the program, and anything else is opened as one picture.
 */
#include "programs/glimmerby/modGen.h"

#include <QPointer>

#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/common/ProgramHooks.h"
#include "programs/glimmerby/Splash.h"
#include "programs/glimmerby/forms/frmMain.h"
#include "programs/glimmerby/modProp.h"

namespace glimmerby::modGen {

namespace {
QPointer<frmMain> g_main;

// After trimming, one pair of surrounding quotes is removed: "\"/x/a b.bmp\"" gives "/x/a b.bmp".
// A lone quote is kept.
QString unquoted(QString path) {
  path = path.trimmed();
  if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
    path = path.mid(1, path.size() - 2);
  return path;
}
}  // namespace

QString PrintRequest(const QString& command) {
  const QString trimmed = command.trimmed();
  // A bare "/p" gives "", which Main reports as a missing name.
  if (trimmed.compare(QLatin1String("/p"), Qt::CaseInsensitive) == 0) return QString();
  // The switch must be followed by a space, so "/pic.bmp" is no print request.
  if (!trimmed.startsWith(QLatin1String("/p "), Qt::CaseInsensitive)) return QString();
  return unquoted(trimmed.mid(3));
}

frmMain* Main() {
  ShowSplash();
  auto* main = new frmMain;
  // Closing deletes the window, and g_main then reads as null.
  main->setAttribute(Qt::WA_DeleteOnClose);
  g_main = main;
  main->Prop().Set_EXELoc(forms::App::Path());
  main->Prop().Set_EXEname(forms::App::EXEName());
  if (main->Prop().Get_FirstRun()) main->Prop().Set_FirstRun(false);
  main->ShowMain();
  const QString command = forms::App::Command().trimmed();
  // The same test for the switch as in PrintRequest, so "/pic.bmp" is opened, not printed.
  if (command.startsWith(QLatin1String("/p"), Qt::CaseInsensitive) &&
      (command.size() == 2 || command.at(2).isSpace())) {
    const QString file = PrintRequest(command);
    if (file.isEmpty())
      ShowError(QStringLiteral("Name the picture to print after /p."));
    else
      main->PrintFile(file);
    UnloadSplash();
    // A print request ends the program whether or not the print worked.
    common::EndProgram();
    return main;
  }
  if (!command.isEmpty()) main->OpenFile(unquoted(command));
  UnloadSplash();
  return main;
}

frmMain* MainWindow() { return g_main; }

void Unload() {
  if (!g_main) return;
  g_main->UnloadNow();
  delete g_main.data();
}

void ShowError(const QString& description, int number, const QString& source) {
  QString text = description;
  const frmMain* main = g_main;
  // The debug line is added only in debug mode, and only when a number or a source was given.
  if (main && main->Prop().Get_Debug_Mode() && (number || !source.isEmpty()))
    text += QStringLiteral("\nError %1 in %2").arg(number).arg(source);
  forms::MsgBox(text, forms::vbExclamation, forms::App::Title());
}

}  // namespace glimmerby::modGen
