/*
 * Test fixture plumbing for the editor. SetUp records the shared folder in the registry and
 * empties the recorded shell requests and the clipboard. `start` then launches the editor through
 * modGeneral, and the helpers read the main window's document windows or drive events. TearDown
 * unloads the editor before the base fixture is torn down, so no window outlives the test's root.
 * closeDoc and waitFor pump the event loop, so results of queued or deferred work are visible once
 * they return.
 */
#include "programs/quillmere/tests/EditorFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiSubWindow>

#include "platform/forms/App.h"
#include "platform/forms/Clipboard.h"
#include "platform/registry/Registry.h"
#include "platform/shell/ShellExecute.h"
#include "programs/common/ProgramHooks.h"
#include "programs/quillmere/modGeneral.h"

void EditorFixture::SetUp() {
  ProgramFixture::SetUp();
  // The shared folder as setup records it: the suite's own.
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Tallowby\\InstLoc"),
                                   QStringLiteral("Shared"), testsupport::suiteFile(QStringLiteral("Shared")) + "/"));
  // Clearing these keeps requests and clipboard text from an earlier test out of this test's
  // checks.
  shell::clearRecordedShellRequests();
  forms::Clipboard::Clear();
}

void EditorFixture::TearDown() {
  // The editor is unloaded first, while the base fixture's environment still exists.
  quillmere::modGeneral::Unload();
  forms::Clipboard::Clear();
  ProgramFixture::TearDown();
}

quillmere::frmMain& EditorFixture::start(const QStringList& args) {
  // The command line is set before Main() so the editor sees it when it starts.
  setCommandLine(args);
  return *quillmere::modGeneral::Main();
}

quillmere::frmMain& EditorFixture::main() const { return *quillmere::modGeneral::MainWindow(); }

QStringList EditorFixture::captions() const {
  QStringList out;
  for (quillmere::frmDoc* doc : main().Documents()) out << doc->Caption();
  return out;
}

bool EditorFixture::waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

bool EditorFixture::closeDoc(quillmere::frmDoc* doc) {
  // close() returns false when the window refuses to close, for example after Cancel at the close
  // question.
  const bool closed = doc->Frame()->close();
  // Windows released with deleteLater are deleted here, so captions() no longer lists a closed
  // window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return closed;
}
