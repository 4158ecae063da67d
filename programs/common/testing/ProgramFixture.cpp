/*
 * Runs a program's code inside the test process, with its own root, registry and app info. SetUp
 * registers the app info and the control libraries and installs a scripted interaction. It also
 * replaces the end and modal hooks with handlers that record exit codes and pass modal forms to
 * onModal_. TearDown flushes pending deferred deletes first, then releases the script and closes
 * the hives. The other helpers set the command line, copy suite files and read or write the
 * program's settings key.
 */
#include "programs/common/testing/ProgramFixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>

#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "programs/common/ProgramHooks.h"

namespace common {

ProgramFixture::ProgramFixture(QString program, QString settingsKey)
    : ProgramFixture(forms::AppInfo{program, program, program, 3, 1, 0}, std::move(settingsKey), suiteControls()) {}

ProgramFixture::ProgramFixture(forms::AppInfo app, QString settingsKey, QStringList controls)
    : app_(std::move(app)), settingsKey_(std::move(settingsKey)), controls_(std::move(controls)) {}

QStringList ProgramFixture::suiteControls() {
  return {QStringLiteral("keybarn3.ocx"), QStringLiteral("plaqueton3.ocx"), QStringLiteral("perchlet2.ocx"),
          QStringLiteral("foldwick3.ocx")};
}

void ProgramFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  forms::App::registerInfo(app_);
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls(controls_, &why)) << qPrintable(why);
  script_ = std::make_unique<forms::ScriptedInteraction>();
  // Each EndProgram call is counted and its code recorded instead of ending the process; the
  // previous handler returned by the setter is dropped.
  SetEndHandler([this](int code) {
    ++ends_;
    endCodes_.push_back(code);
  });
  // With no onModal_ set, every modal form returns QDialog::Rejected, as if it had been cancelled.
  SetModalHandler([this](QDialog& form) { return onModal_ ? onModal_(form) : int(QDialog::Rejected); });
}

void ProgramFixture::TearDown() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  script_.reset();
  winreg::closeHives();
  TempRootTest::TearDown();
}

void ProgramFixture::setCommandLine(const QStringList& args) const {
  // argv[0] is the exe name, as on a real command line; storage is filled completely before any
  // pointer into it is taken.
  std::vector<QByteArray> storage{app_.exeName.toLocal8Bit()};
  for (const QString& a : args) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : storage) argv.push_back(a.data());
  forms::App::setCommandLine(int(argv.size()), argv.data());
}

void ProgramFixture::besideProgram(const QString& suiteFile) const {
  const QString beside = forms::App::Path() + u'/' + suiteFile;
  // The old file is removed first because QFile::copy does not overwrite an existing file.
  QFile::remove(beside);
  ASSERT_TRUE(QFile::copy(testsupport::suiteFile(suiteFile), beside)) << beside.toStdString();
}

QString ProgramFixture::copyOfSuiteFile(const QString& suiteFile, const QString& relative) const {
  const QString file = path(relative);
  QFile::remove(file);
  // This uses EXPECT_TRUE because gtest's ASSERT works only in void functions; a failed copy still
  // returns the path.
  EXPECT_TRUE(QFile::copy(testsupport::suiteFile(suiteFile), file)) << file.toStdString();
  // Owner write is added because the copy keeps the suite file's permissions, which may be
  // read-only.
  QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
  return file;
}

QString ProgramFixture::setting(const QString& name) const {
  return winreg::readString(winreg::HKEY_CURRENT_USER, settingsKey_, name, QStringLiteral("<missing>"));
}

void ProgramFixture::setSetting(const QString& name, const QString& value) const {
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_CURRENT_USER, settingsKey_, name, value));
}

QStringList ProgramFixture::messages() const {
  QStringList out;
  // Only MsgBox prompts are counted; other kinds of prompt that the script answered are left out.
  for (const auto& p : script_->asked()) {
    if (p.kind == forms::PromptKind::MsgBox) out << p.text;
  }
  return out;
}

}  // namespace common
