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

namespace {
const QString kKey = QStringLiteral("Software\\Tallowby\\Quillmere");
}

void EditorFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  forms::App::registerInfo({QStringLiteral("Quillmere"), QStringLiteral("Quillmere"), QStringLiteral("Rich Text Editor"), 3, 1, 0});
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls(
      {QStringLiteral("keybarn3.ocx"), QStringLiteral("plaqueton3.ocx"), QStringLiteral("perchlet2.ocx"),
       QStringLiteral("foldwick3.ocx"), QStringLiteral("vbwSpellCheck.ocx")},
      &why))
      << qPrintable(why);
  // The shared folder as setup records it: the suite's own.
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Tallowby\\InstLoc"),
                                   QStringLiteral("Shared"), testsupport::suiteFile(QStringLiteral("Shared")) + "/"));
  script_ = std::make_unique<forms::ScriptedInteraction>();
  shell::clearRecordedShellRequests();
  common::SetEndHandler([this](int code) { ends_.push_back(code); });
  common::SetModalHandler([this](QDialog& form) {
    if (onModal_) return onModal_(form);
    return int(QDialog::Rejected);
  });
  forms::Clipboard::Clear();
}

void EditorFixture::TearDown() {
  quillmere::modGeneral::Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  script_.reset();
  forms::Clipboard::Clear();
  winreg::closeHives();
  TempRootTest::TearDown();
}

quillmere::frmMain& EditorFixture::start(const QStringList& args) {
  std::vector<QByteArray> storage{QByteArrayLiteral("Quillmere")};
  for (const QString& a : args) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : storage) argv.push_back(a.data());
  forms::App::setCommandLine(int(argv.size()), argv.data());
  return *quillmere::modGeneral::Main();
}

quillmere::frmMain& EditorFixture::main() const { return *quillmere::modGeneral::MainWindow(); }

QStringList EditorFixture::captions() const {
  QStringList out;
  for (quillmere::frmDoc* doc : main().Documents()) out << doc->Caption();
  return out;
}

QString EditorFixture::setting(const QString& name) const {
  return winreg::readString(winreg::HKEY_CURRENT_USER, kKey, name, QStringLiteral("<missing>"));
}

void EditorFixture::setSetting(const QString& name, const QString& value) const {
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_CURRENT_USER, kKey, name, value));
}

QStringList EditorFixture::messages() const {
  QStringList out;
  for (const auto& p : script_->asked())
    if (p.kind == forms::PromptKind::MsgBox) out << p.text;
  return out;
}

bool EditorFixture::waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

bool EditorFixture::closeDoc(quillmere::frmDoc* doc) {
  const bool closed = doc->Frame()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return closed;
}
