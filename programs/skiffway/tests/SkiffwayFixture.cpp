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

namespace {
const QString kKey = QStringLiteral("Software\\Tallowby\\Skiffway");
}

void SkiffwayFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  forms::App::registerInfo({QStringLiteral("Skiffway"), QStringLiteral("Tallowby Skiffway"),
                            QStringLiteral("Skiffway"), 3, 1, 0});
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls(
      {QStringLiteral("keybarn3.ocx"), QStringLiteral("plaqueton3.ocx"), QStringLiteral("perchlet2.ocx"),
       QStringLiteral("foldwick3.ocx")},
      &why))
      << qPrintable(why);
  script_ = std::make_unique<forms::ScriptedInteraction>();
  common::SetEndHandler([this](int) { ++ends_; });
  skiffway::modMain::SetRestartHandler(
      [this](const QString& path, int style) { restarts_ << QStringLiteral("%1|%2").arg(path).arg(style); });
}

void SkiffwayFixture::TearDown() {
  skiffway::modMain::Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  script_.reset();
  winreg::closeHives();
  TempRootTest::TearDown();
}

skiffway::frmMain& SkiffwayFixture::start(const QStringList& args) {
  if (setting(QStringLiteral("Homepage")) == QLatin1String("<missing>"))
    setSetting(QStringLiteral("Homepage"), pages::url(QStringLiteral("home.html")));
  std::vector<QByteArray> storage{QByteArrayLiteral("Skiffway")};
  for (const QString& a : args) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : storage) argv.push_back(a.data());
  forms::App::setCommandLine(int(argv.size()), argv.data());
  return *skiffway::modMain::Main();
}

skiffway::frmMain& SkiffwayFixture::main() const { return *skiffway::modMain::MainWindow(); }

std::vector<skiffway::frmBrowser*> SkiffwayFixture::windows() const { return main().Browsers(); }

::testing::AssertionResult SkiffwayFixture::loaded(skiffway::frmBrowser* window, const QString& url) {
  const bool done = pages::waitUntil(
      [&] {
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

QString SkiffwayFixture::setting(const QString& name) const {
  return winreg::readString(winreg::HKEY_CURRENT_USER, kKey, name, QStringLiteral("<missing>"));
}

void SkiffwayFixture::setSetting(const QString& name, const QString& value) const {
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_CURRENT_USER, kKey, name, value));
}

QStringList SkiffwayFixture::messages() const {
  QStringList texts;
  for (const auto& prompt : script_->asked())
    if (prompt.kind == forms::PromptKind::MsgBox) texts << prompt.text;
  return texts;
}
