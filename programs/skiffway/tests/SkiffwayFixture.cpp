/*
 * Implements the browser test fixture. SetUp sends restart requests into restarts_ as "path|style"
 * text instead of restarting. TearDown unloads the program before the base fixture cleans up. The
 * helpers start the program, list its browser windows, wait for loads and drive the address box.
 * main() and windows() dereference the pointer modMain::MainWindow() returns, so tests call
 * start() before them.
 */
#include "programs/common/ProgramHooks.h"
#include "programs/skiffway/tests/SkiffwayFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "platform/web/WebBrowser.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/tests/PageServer.h"

void SkiffwayFixture::SetUp() {
  ProgramFixture::SetUp();
  skiffway::modMain::SetRestartHandler(
      [this](const QString& path, int style) { restarts_ << QStringLiteral("%1|%2").arg(path).arg(style); });
}

void SkiffwayFixture::TearDown() {
  // The program's windows are unloaded before the base fixture tears down its own state.
  skiffway::modMain::Unload();
  ProgramFixture::TearDown();
}

skiffway::frmMain& SkiffwayFixture::start(const QStringList& args) {
  // "<missing>" is what setting() gives for an absent value. A home page set by the test is kept.
  if (setting(QStringLiteral("Homepage")) == QLatin1String("<missing>"))
    setSetting(QStringLiteral("Homepage"), pages::url(QStringLiteral("home.html")));
  setCommandLine(args);
  return *skiffway::modMain::Main();
}

skiffway::frmMain& SkiffwayFixture::main() const { return *skiffway::modMain::MainWindow(); }

std::vector<skiffway::frmBrowser*> SkiffwayFixture::windows() const { return main().Browsers(); }

::testing::AssertionResult SkiffwayFixture::loaded(skiffway::frmBrowser* window, const QString& url) {
  const bool done = pages::waitUntil(
      [&] {
        // All three conditions must hold: the address matches, the engine is idle and the caption
        // timer has stopped. Without the last one, a test could go on while the busy caption can
        // still change the title.
        return window->brwWeb->LocationURL() == url && !window->brwWeb->Busy() && !window->timTimer->isActive();
      },
      15000);
  if (done) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "still at " << window->brwWeb->LocationURL().toStdString() << " busy "
                                       << window->brwWeb->Busy() << " caption "
                                       << window->windowTitle().toStdString();
}

void SkiffwayFixture::typeAddress(skiffway::frmBrowser* window, const QString& text) {
  QLineEdit* edit = window->cmbAdr->lineEdit();
  // Selecting everything first makes the typed text replace the current address instead of being
  // appended to it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

void SkiffwayFixture::closeWindow(skiffway::frmBrowser* window) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    frame->close();
  else
    window->close();
}

