// Contacts files: first run, new, open, a file that is not a contacts database.
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/data/DataControl.h"
#include "programs/rolodane/forms/frmFirstRun.h"
#include "programs/rolodane/modGeneral.h"
#include "programs/rolodane/tests/RolodaneFixture.h"

namespace {

// The fixture supplies makeContacts to write files, start and startWith to run Main, onModal_ to
// answer modal forms and script_ to answer dialogs and message boxes.
class ContactsFileTest : public RolodaneFixture {};

TEST_F(ContactsFileTest, FirstRunThenTheNextStartOpensTheChosenFile) {
  const QString chosen = makeContacts(QStringLiteral("friends.kvx"), {{"Ann"}});
  int shown = 0;
  // The handler stands in for the modal loop and returns the first-run form's own result as its
  // outcome.
  onModal_ = [&](QDialog& d) {
    auto* first = qobject_cast<rolodane::frmFirstRun*>(&d);
    EXPECT_NE(first, nullptr);
    ++shown;
    EXPECT_EQ(first->lblWelc->text(),
              QStringLiteral("Welcome to Tallowby Rolodane.\r\n\r\nSince this is your first time using Tallowby Rolodane "
                             "must\r\nfirst create an Rolodane file to use.\r\nIf you already have an Rolodane you can "
                             "open it."));
    script_->cancel();
    first->cmdOpen->click();  // cancelled: the form stays
    EXPECT_FALSE(first->result() == QDialog::Accepted);
    script_->answerFile(path(QStringLiteral("friends")));  // ".kvx" is added
    first->cmdOpen->click();
    return first->result();
  };
  auto& form = start();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(form.Data1->DatabaseName(), chosen);
  // Main clears First_Run after showing the window, so the second start below goes straight to the
  // remembered file.
  EXPECT_EQ(setting(QStringLiteral("First_Run")), QStringLiteral("False"));
  rolodane::modGeneral::Unload();

  onModal_ = [&](QDialog&) {
    ++shown;
    return int(QDialog::Rejected);
  };
  auto& again = start();
  // shown stays 1 because no modal form appears on the second start.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(again.Data1->DatabaseName(), chosen);
  EXPECT_EQ(boxes()[0], QStringLiteral("Ann"));
}

TEST_F(ContactsFileTest, NewRolodaneCopiesTheTemplateAndAddsTheExtension) {
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}}));
  script_->answerFile(path(QStringLiteral("work")));
  form.mnuNew->trigger();
  EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("work.kvx"))));
  EXPECT_EQ(form.Data1->DatabaseName(), path(QStringLiteral("work.kvx")));
  EXPECT_EQ(setting(QStringLiteral("kvx_File")), path(QStringLiteral("work.kvx")));
  // The template copy holds no records.
  EXPECT_EQ(form.Data1->Recordset().RecordCount(), 0);

  // An extension typed in capitals is kept, since the check compares in lower case.
  script_->answerFile(path(QStringLiteral("CAPS.KVX")));
  form.mnuNew->trigger();
  EXPECT_EQ(form.Data1->DatabaseName(), path(QStringLiteral("CAPS.KVX")));
  EXPECT_EQ(script_->asked().back().title, QStringLiteral("Save New Rolodane As..."));
}

TEST_F(ContactsFileTest, AFileThatIsNotAContactsDatabaseKeepsThePreviousOneOpen) {
  const QString good = makeContacts(QStringLiteral("a.kvx"), {{"Ann"}});
  // A calendar template renamed to .kvx and a plain text file must both fail to open.
  const QString calendar = copyOfSuiteFile(QStringLiteral("ctmplt.clt"), QStringLiteral("days.kvx"));
  const QString text = writeFile(QStringLiteral("notes.kvx"), "just some text");
  auto& form = startWith(good);
  for (const QString& bad : {calendar, text}) {
    script_->answerFile(bad);
    form.mnuOpen->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("Error Opening Rolodane"));
    EXPECT_EQ(script_->asked().back().style, forms::vbOKOnly);
    // The failed file never reaches the setting, and the data control falls back to the good file
    // with its one record.
    EXPECT_EQ(form.Data1->DatabaseName(), good);
    EXPECT_EQ(setting(QStringLiteral("kvx_File")), good);
    EXPECT_EQ(form.Data1->Recordset().RecordCount(), 1);
  }
  // A failed open leaves the text file's contents unchanged.
  EXPECT_EQ(testsupport::readFile(text), QByteArray("just some text"));
}

TEST_F(ContactsFileTest, TheCommandLineIsTakenUnchanged) {
  const QString file = makeContacts(QStringLiteral("cmd.kvx"), {{"Ann"}});
  setSetting(QStringLiteral("Debug_Mode"), QStringLiteral("True"));
  // With Debug_Mode on, ShowError's box comes before the open message, so two messages are
  // expected.
  start({QStringLiteral("\"") + file + QStringLiteral("\"")});
  // The quotes reach the data control, which cannot open such a name.
  ASSERT_GE(messages().size(), 2);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Error")));
  EXPECT_EQ(messages()[1], QStringLiteral("Error Opening Rolodane"));
}

TEST_F(ContactsFileTest, UnloadTakesTheIconOutOfTheTray) {
  auto& form = startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}}));
  ASSERT_TRUE(form.Tray1);
  // Tray1 comes with the suite controls the form inherits; its in-tray flag is read through the
  // hosted control's object.
  EXPECT_TRUE(form.Tray1->object().get(tray::kInTray).toBool());
  form.close();  // deleted later: the form is still there to ask
  EXPECT_FALSE(form.Tray1->object().get(tray::kInTray).toBool());
}

}  // namespace
