/*
 * Builds each Shelvright test around a fresh temporary root. SetUp registers the program info,
 * makes prompts scripted and shell starts recorded, puts a stub regsvr32 in the root's tools
 * folder and counts program ends in ends_. TearDown undoes these in roughly the reverse order. The
 * helpers read and write settings under the single HKEY_LOCAL_MACHINE key, seed the folders with
 * libraries and pick out message boxes from the scripted prompts.
 */
#include "programs/shelvright/tests/ShelvrightFixture.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Automation.h"
#include "platform/shell/ShellExecute.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modIO.h"

namespace {
const QString kKey = QStringLiteral("Software\\Tallowby\\Shelvright");
}

void ShelvrightFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  forms::App::registerInfo(
      {QStringLiteral("Shelvright"), QStringLiteral("Shelvright"), QStringLiteral("Shelvright"), 3, 1, 0});
  script_ = std::make_unique<forms::ScriptedInteraction>();
  // The earlier scripted state is kept so TearDown can restore it.
  wasScripted_ = shell::setScripted(true);
  shell::clearRecordedShellRequests();
  // A regsvr32 that only says it ran: the runs' own tests look at how it was started.
  const QString tool = writeFile(QStringLiteral("tools/regsvr32"), "#!/bin/sh\nexit 0\n");
  // The stub must be executable by its owner to be started as regsvr32.
  QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  shelvright::modIO::SetToolFolder(root() + QStringLiteral("/tools"));
  // Ending the program only increments ends_, so tests can count exits while the test process
  // keeps running.
  shelvright::modGen::SetEndHandler([this] { ++ends_; });
}

void ShelvrightFixture::TearDown() {
  // The program is unloaded first, and its pending deferred deletes are then delivered, so its
  // windows are gone before the root is torn down.
  shelvright::modGen::Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  shelvright::modIO::SetToolFolder({});
  shell::setScripted(wasScripted_);
  script_.reset();
  winreg::closeHives();
  TempRootTest::TearDown();
}

shelvright::frmMain& ShelvrightFixture::start() { return *shelvright::modGen::Main(); }

shelvright::frmMain& ShelvrightFixture::main() const { return *shelvright::modGen::MainWindow(); }

QString ShelvrightFixture::setting(const QString& name) const {
  // The "<missing>" default tells an absent value apart from an empty one.
  return winreg::readString(winreg::HKEY_LOCAL_MACHINE, kKey, name, QStringLiteral("<missing>"));
}

void ShelvrightFixture::setSetting(const QString& name, const QString& value) const {
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_LOCAL_MACHINE, kKey, name, value));
}

void ShelvrightFixture::useFolders(const QStringList& libraries) {
  QDir().mkpath(source());
  QDir().mkpath(dest());
  // Each library's content is "library " plus its name, which later tests use to recognise a
  // copied file.
  for (const QString& name : libraries) writeFile(QStringLiteral("src/") + name, "library " + name.toUtf8());
  setSetting(QStringLiteral("Source_fol"), source());
  setSetting(QStringLiteral("Dest_fol"), dest());
}

QStringList ShelvrightFixture::messages() const {
  QStringList texts;
  for (const auto& prompt : script_->asked())
    if (prompt.kind == forms::PromptKind::MsgBox) texts << prompt.text;
  return texts;
}

void ShelvrightFixture::select(const QStringList& names) {
  // Each entry is selected when its name is given and deselected otherwise.
  for (int i = 0; i < main().File1->listCount(); ++i)
    main().File1->setSelected(i, names.contains(main().File1->list(i)));
}
