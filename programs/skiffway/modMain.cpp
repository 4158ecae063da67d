/*
 * Runs the start procedure and keeps the program-wide state. The main window of this start is held
 * in a QPointer, which turns null when the window is deleted. A 16-bit count tracks the browser
 * windows. NewWindow raises the count and LowerWindowCount lowers it; both raise VbError 6 rather
 * than wrap. CheckLastWindow ends the program when the count is zero and Quit_en is false.
 * Restarting goes through a handler that can be replaced.
 */
#include "programs/common/ProgramHooks.h"
#include "programs/skiffway/modMain.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/VbError.h"
#include "platform/shell/ShellExecute.h"
#include "programs/common/frmSplash.h"
#include "programs/skiffway/forms/frmBrowser.h"
#include "programs/skiffway/forms/frmMain.h"
#include "programs/skiffway/modChange_Enable.h"
#include "programs/skiffway/modProp.h"

namespace skiffway::modMain {

namespace {
QPointer<frmMain> g_main;
int16_t g_windowCount = 0;

std::function<void(const QString&, int)>& restartHandler() {
  // A function-local static, so the default handler is in place before any SetRestartHandler call
  // replaces it.
  static std::function<void(const QString&, int)> handler = [](const QString& path, int style) {
    shell::Shell(path, style);
  };
  return handler;
}

[[noreturn]] void overflow() {
  throw forms::VbError(6, shell::errorSource(), QStringLiteral("Overflow"));
}
}  // namespace

frmMain* Main() {
  common::frmSplash* splash = common::frmSplash::showSplash();
  auto* main = new frmMain;
  g_main = main;
  try {
    // A failed location write is only logged, and start-up carries on.
    main->Prop().Set_EXELoc(forms::App::Path());
    main->Prop().Set_EXEname(forms::App::EXEName());
  } catch (const forms::VbError& e) {
    qWarning().noquote() << "the program's location was not recorded:" << e.description;
  }
  // The stored state is applied before any browser window opens; the flags follow, so the File
  // menu shows them from the start.
  main->StartInState(main->Prop().Get_State());
  ApplyEnableFlags(*main);
  const QString command = forms::App::Command();
  // A command line takes priority and opens its address even when Auto_New_en is false.
  if (!command.isEmpty())
    NewWindow(command);
  else if (main->Prop().Get_Auto_New_en())
    NewWindow(QString());
  // Started minimised (the restart after a reset): the first window is open, the frame waits in the tray.
  main->ApplyStartupStyle();
  splash->unload();
  return main;
}

frmMain* MainWindow() { return g_main; }

int16_t WindowCount() { return g_windowCount; }

void LowerWindowCount() {
  // The bound is checked before the change, so the count stays within int16_t. In the same way,
  // NewWindow at 32767 raises instead of wrapping.
  if (g_windowCount == INT16_MIN) overflow();
  --g_windowCount;
}

frmBrowser* NewWindow(const QString& address) {
  if (!g_main) return nullptr;
  if (g_windowCount == INT16_MAX) overflow();
  // The count rises before the window is built.
  ++g_windowCount;
  auto* window = new frmBrowser(g_main->Prop());
  window->StartAdr = address;
  g_main->ShowBrowser(window);
  return window;
}

void OpenLocation() {
  const QString address = forms::InputBox(QStringLiteral("Please enter the address you would like to open"),
                                          QStringLiteral("Open Location"), QStringLiteral("http://"));
  // An empty answer opens nothing.
  if (!address.isEmpty()) NewWindow(address);
}

void CheckLastWindow() {
  if (!g_main) return;
  // With Quit_en at its default of true, the program keeps running after the last window closes.
  if (!g_main->Prop().Get_Quit_en() && g_windowCount == 0) common::EndProgram();
}

void RestartProgram() {
  restartHandler()(forms::App::Path() + u'/' + forms::App::EXEName(), shell::vbMinimizedFocus);
}

std::function<void(const QString&, int)> SetRestartHandler(std::function<void(const QString&, int)> handler) {
  // The old handler is moved out before the new one goes in, and is returned to the caller.
  auto previous = std::move(restartHandler());
  restartHandler() = std::move(handler);
  return previous;
}

void Unload() {
  // Deleting the main window also nulls the QPointer; the explicit reset covers a window that was
  // already gone.
  if (g_main) delete g_main.data();
  g_main = nullptr;
  g_windowCount = 0;
}

}  // namespace skiffway::modMain
