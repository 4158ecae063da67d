/*
 * Holds the program-wide singletons as function-local statics made on first use: the run state,
 * the registry cursor on the settings key, and the settings accessors, whose first call builds
 * that cursor. Main builds the window and tracks it in a guarded pointer. ReportError counts into
 * the run state's ErrorCount, and EndProgram calls a handler that tests can swap.
 */
#include "programs/shelvright/modGen.h"

#include <QCheckBox>
#include <QPointer>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "programs/common/frmSplash.h"
#include "programs/shelvright/cRegistry.h"
#include "programs/shelvright/forms/frmMain.h"
#include "programs/shelvright/modProp.h"

namespace shelvright::modGen {

namespace {

// Becomes null by itself once the window is deleted, which closing it does through
// WA_DeleteOnClose.
QPointer<frmMain> g_main;

std::function<void()>& endHandler() {
  static std::function<void()> handler = [] { forms::End(); };
  return handler;
}

}  // namespace

RunState& State() {
  static RunState state;
  return state;
}

cRegistry& Registry() {
  static cRegistry reg = [] {
    cRegistry r;
    r.ClassKey = winreg::HKEY_LOCAL_MACHINE;
    r.SectionKey = QStringLiteral("Software\\Tallowby\\Shelvright");
    r.ValueType = winreg::REG_SZ;
    return r;
  }();
  return reg;
}

modProp& Prop() {
  static modProp prop(Registry());
  return prop;
}

frmMain* Main() {
  QPointer<common::frmSplash> splash = common::frmSplash::showSplash();
  // The location records are for people looking at the registry; a store that cannot be written
  // must not keep the program from starting.
  try {
    Prop().Set_EXELoc(forms::App::Path());
    Prop().Set_EXEname(forms::App::EXEName());
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
  auto* main = new frmMain;
  main->setAttribute(Qt::WA_DeleteOnClose);
  g_main = main;
  State().Overwrite = main->chkOver->isChecked();
  main->File1->setPattern(QStringLiteral("*.ocx;*.dll;*.tlb"));
  main->File1->refresh();
  State().ErrorCount = 0;
  main->ApplySettings();
  main->ShowMain();
  if (splash) splash->unload();
  return main;
}

frmMain* MainWindow() { return g_main; }

void Unload() {
  if (!g_main) return;
  // Deleting through the guarded pointer also nulls it, so a second call returns at the check
  // above.
  delete g_main.data();
}

void ReportError(const com::Error& err, const QString& where) {
  forms::MsgBox(QStringLiteral("Error %1\r\n%2\r\n%3\r\n%4\r\nFile %5")
                    .arg(where, err.description, err.source, QString::number(err.number), State().FileName),
                forms::vbCritical, forms::App::Title());
  ++State().ErrorCount;
}

void EndProgram() { endHandler()(); }

std::function<void()> SetEndHandler(std::function<void()> handler) {
  // The current handler is moved out before the new one is stored, so the caller gets it back and
  // can restore it later.
  std::function<void()> previous = std::move(endHandler());
  endHandler() = std::move(handler);
  return previous;
}

}  // namespace shelvright::modGen
