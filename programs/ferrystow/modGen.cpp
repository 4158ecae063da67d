/*
 * Runs the program's start: a splash, then the main window with its location and name stored and
 * the first-run flag cleared, stale temporary files removed, and an archive named on the command
 * line opened. The window is held in a guarded pointer, so MainWindow() reads null once that
 * window is deleted. The reset deletes the settings and then builds a new window through the same
 * start.
 */
#include "programs/ferrystow/modGen.h"

#include <QPointer>
#include <memory>

#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/ferrystow/Splash.h"
#include "programs/ferrystow/forms/frmMain.h"
#include "programs/ferrystow/modProp.h"

namespace ferrystow::modGen {

namespace {
QPointer<frmMain> g_main;
}  // namespace

frmMain* Main() {
  ShowSplash();
  auto* main = new frmMain;
  main->setAttribute(Qt::WA_DeleteOnClose);
  g_main = main;
  main->Prop().Set_EXELoc(forms::App::Path());
  main->Prop().Set_EXEname(forms::App::EXEName());
  if (main->Prop().Get_FirstRun()) main->Prop().Set_FirstRun(false);
  main->RemoveStaleTempFiles();
  main->ShowMain();
  const QString command = forms::App::Command();
  if (!command.isEmpty()) main->OpenArchive(command);
  UnloadSplash();
  return main;
}

frmMain* MainWindow() { return g_main; }

void Unload() {
  if (!g_main) return;
  g_main->Form_Unload();
  delete g_main.data();
}

void ResetToFactoryDefaults() {
  if (frmMain* old = g_main) {
    old->Prop().ResetToDefaults();
    old->Form_Unload();
    old->hide();
    // Cleared first, so the Main() call below stores the new window while the old one waits for
    // the event loop to delete it.
    g_main = nullptr;
    old->deleteLater();
  }
  Main();
}

void ShowError(const QString& message) {
  forms::MsgBox(QStringLiteral("Error\n%1\nPlease contact customer support")
                    .arg(message.isEmpty() ? QStringLiteral("Invalid mode") : message),
                forms::vbCritical, forms::App::Title());
}

}  // namespace ferrystow::modGen
