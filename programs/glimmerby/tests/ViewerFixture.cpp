/*
 * Runs the viewer inside the test process. SetUp and TearDown clear the clipboard around each
 * test, and TearDown unloads the viewer's module before the base fixture's own teardown. start()
 * sets the command line and then calls modGen::Main, while main() returns modGen::MainWindow, so
 * start() must come first. Pictures are copied from the test data folder into the root, and
 * metafileOfSize patches the header of small.wmf to a chosen size.
 */
#include "programs/glimmerby/tests/ViewerFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QtEndian>

#include "platform/forms/App.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Runtime.h"
#include "platform/registry/Registry.h"
#include "programs/common/ProgramHooks.h"
#include "programs/glimmerby/modGen.h"

void ViewerFixture::SetUp() {
  ProgramFixture::SetUp();
  forms::Clipboard::Clear();
}

void ViewerFixture::TearDown() {
  glimmerby::modGen::Unload();
  forms::Clipboard::Clear();
  ProgramFixture::TearDown();
}

glimmerby::frmMain& ViewerFixture::start(const QStringList& args) {
  setCommandLine(args);
  return *glimmerby::modGen::Main();
}

glimmerby::frmMain& ViewerFixture::main() const { return *glimmerby::modGen::MainWindow(); }

// An unreadable fixture returns an empty path and writes nothing. An empty name keeps the
// fixture's own file name.
QString ViewerFixture::picture(const QString& fixture, const QString& name) const {
  QFile f(QStringLiteral(TALLOWBY_TEST_DATA "/data/") + fixture);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return writeFile(QStringLiteral("pictures/") + (name.isEmpty() ? fixture : name), f.readAll());
}

QString ViewerFixture::metafileOfSize(int himetricWidth, int himetricHeight) const {
  QFile f(QStringLiteral(TALLOWBY_TEST_DATA "/data/small.wmf"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray data = f.readAll();
  // Frame 0,0 to width,height at 2540 units an inch: one unit is a hundredth of a millimetre.
  qToLittleEndian<int16_t>(0, data.data() + 6);
  qToLittleEndian<int16_t>(0, data.data() + 8);
  // Both sizes are written as int16_t, so only values up to 32767 fit.
  qToLittleEndian<int16_t>(int16_t(himetricWidth), data.data() + 10);
  qToLittleEndian<int16_t>(int16_t(himetricHeight), data.data() + 12);
  qToLittleEndian<uint16_t>(2540, data.data() + 14);
  return writeFile(QStringLiteral("pictures/sized-%1x%2.wmf").arg(himetricWidth).arg(himetricHeight), data);
}

glimmerby::frmPic* ViewerFixture::open(const QString& path) { return main().OpenFile(path); }

// close() returns false when the window refuses, for example on a Cancel answer. Posted deferred
// deletes are then run, so a closed window is destroyed before the caller counts windows.
bool ViewerFixture::closeWindow(glimmerby::frmPic* pic) {
  const bool closed = pic->Frame()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return closed;
}

int ViewerFixture::pixels(double twips, Qt::Orientation direction) { return forms::twipsToPixels(twips, direction); }
