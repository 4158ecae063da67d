// Calendar files: first run, new from the template, open, a file that is not a calendar, Exit.
#include <QDialog>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "programs/calendar/forms/frmFirstRun.h"
#include "platform/calendar/MonthCalendar.h"
#include "programs/calendar/modFile.h"
#include "programs/calendar/modMain.h"
#include "programs/calendar/tests/CalendarFixture.h"

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class CalendarFileTest : public CalendarFixture {};

TEST_F(CalendarFileTest, FirstRunCreatesAFileAndTheNextStartOpensIt) {
  // The first-run form is answered by choosing a new file named "work"; NewCalendar then appends
  // ".cal".
  onModal_ = [this](QDialog& form) {
    auto* first = qobject_cast<calendarapp::frmFirstRun*>(&form);
    EXPECT_NE(first, nullptr);
    EXPECT_TRUE(first->lblWelc->text().startsWith(QStringLiteral("Welcome to Tallowby Calendar.")));
    script_->answerFile(path(QStringLiteral("work")));
    first->cmdNew->click();
    return int(QDialog::Accepted);
  };
  auto& form = start();
  const QString made = path(QStringLiteral("work.cal"));
  EXPECT_TRUE(QFileInfo::exists(made));
  EXPECT_EQ(setting(QStringLiteral("Cal_File")), made);
  EXPECT_EQ(setting(QStringLiteral("FirstRun")), QStringLiteral("False"));
  // The first dialog asked for carries NewCalendar's title, showing the first-run form went
  // through that path.
  EXPECT_EQ(script_->asked()[0].title, QStringLiteral("Save New Calendar As..."));
  // The second start must find these notes, so unloading has to keep the day's text in the file.
  form.txtDetails->setText(QStringLiteral("written on the first day"));
  calendarapp::modMain::Unload();

  // With FirstRun now False, a second start must open Cal_File directly, so any modal form fails
  // the test.
  onModal_ = [](QDialog&) -> int {
    ADD_FAILURE() << "no first-run form the second time";
    return 0;
  };
  auto& again = start();
  EXPECT_EQ(again.Data1->DatabaseName(), made);
  EXPECT_EQ(again.txtDetails->Text(), QStringLiteral("written on the first day"));
}

TEST_F(CalendarFileTest, NewCalendarAsksBeforeReplacingAnExistingFile) {
  const QString old = makeCalendar(QStringLiteral("work.cal"), {{"2026-01-01", "keep me"}});
  const QString current = makeCalendar(QStringLiteral("current.cal"), {{"2026-02-02", "current"}});
  auto& form = startWith(current);
  // The typed name lacks the extension, so the existence check sees work.cal and the replace
  // question is asked.
  script_->answerFile(path(QStringLiteral("work")));  // no extension typed
  // Answering No must leave work.cal untouched and the current file still open and named in the
  // settings.
  script_->answer(forms::vbNo);
  form.mnuNew->trigger();
  EXPECT_TRUE(rows(old).contains(QStringLiteral("2026-01-01|keep me")));
  EXPECT_EQ(form.Data1->DatabaseName(), current);
  EXPECT_EQ(setting(QStringLiteral("Cal_File")), current);
  ASSERT_GE(messages().size(), 1);
  EXPECT_TRUE(messages().last().contains(QStringLiteral("work.cal"))) << messages().last().toStdString();

  script_->answerFile(path(QStringLiteral("work")));
  script_->answer(forms::vbYes);
  form.mnuNew->trigger();
  EXPECT_EQ(form.Data1->DatabaseName(), path(QStringLiteral("work.cal")));
  // Closed first, then read: the replaced file holds the template's rows, so "keep me" is gone.
  form.Data1->Close();
  EXPECT_TRUE(rows(old).filter(QStringLiteral("keep me")).isEmpty());
}

TEST_F(CalendarFileTest, ANameEndingInCalGetsNothingAppended) {
  const QString current = makeCalendar(QStringLiteral("current.cal"));
  auto& form = startWith(current);
  // The last three characters of "MyCAL", lowercased, are "cal", so nothing is appended; the file
  // does not exist, so no replace question comes.
  script_->answerFile(path(QStringLiteral("MyCAL")));
  form.mnuNew->trigger();
  EXPECT_EQ(form.Data1->DatabaseName(), path(QStringLiteral("MyCAL")));
}

TEST_F(CalendarFileTest, CancelledDialogsAreSilent) {
  const QString current = makeCalendar(QStringLiteral("current.cal"));
  auto& form = startWith(current);
  // Each cancel raises 32755, which NewCalendar and OpenCalendar leave without a message box while
  // Debug_mode is off by default.
  script_->cancel();
  form.mnuNew->trigger();
  script_->cancel();
  form.mnuOpen->trigger();
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(form.Data1->DatabaseName(), current);
}

TEST_F(CalendarFileTest, AFileThatIsNotACalendarLeavesThePreviousOneOpen) {
  const QString current = makeCalendar(QStringLiteral("current.cal"), {{"2026-02-02", "current"}});
  const QString bogus = writeFile(QStringLiteral("bogus.cal"), "this is not a database at all");
  auto& form = startWith(current);
  // With Debug_mode on the error's details come first, so exactly two boxes are expected.
  setSetting(QStringLiteral("Debug_mode"), QStringLiteral("True"));
  script_->answerFile(bogus);
  form.mnuOpen->trigger();
  const QStringList shown = messages();
  ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error")));
  EXPECT_EQ(shown[1], QStringLiteral("Error Opening Calendar"));
  EXPECT_EQ(form.Data1->DatabaseName(), current);
  EXPECT_EQ(setting(QStringLiteral("Cal_File")), current);
  // A failed open must leave the bad file's bytes unchanged.
  EXPECT_EQ(testsupport::readFile(bogus), QByteArray("this is not a database at all"));
}

TEST_F(CalendarFileTest, CommandLineOpensThatFile) {
  const QString file = makeCalendar(QStringLiteral("cmd.cal"), {{"2026-02-02", "from the command line"}});
  // The path arrives as the command line, which takes precedence over both the first-run form and
  // Cal_File.
  auto& form = start({file});
  EXPECT_EQ(form.Data1->DatabaseName(), file);
  EXPECT_EQ(setting(QStringLiteral("Cal_File")), file);
}

TEST_F(CalendarFileTest, ExitWritesTheNotesTypedSinceTheDayWasChosen) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-05", "old"}});
  auto& form = startWith(file);
  // Choosing the day makes its record current, so the words below replace "old" in that record.
  form.Cal1->chooseDate(QDate(2026, 3, 5));
  form.txtDetails->setText(QStringLiteral("new words"));
  form.mnuExit->trigger();
  // Exit ends the program once, and the row on disk already holds the new words.
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(rows(file).contains(QStringLiteral("2026-03-05|new words"))) << rows(file).join(u';').toStdString();
}

TEST_F(CalendarFileTest, UnloadDropsAnEmptyDayAndTakesTheIconOutOfTheTray) {
  const QString file = makeCalendar(QStringLiteral("a.cal"), {{"2026-03-05", "notes"}});
  auto& form = startWith(file);
  // ChooseDay appends a record for 2026-04-01 with no notes, which the unload must remove again.
  form.Cal1->chooseDate(QDate(2026, 4, 1));  // a new day, left empty
  ASSERT_TRUE(form.Tray1);
  EXPECT_TRUE(form.Tray1->object().get(tray::kInTray).toBool());
  form.close();  // deleted later: the form is still there to ask
  // After close the tray no longer reports the icon, and only the original day remains in the
  // file.
  EXPECT_FALSE(form.Tray1->object().get(tray::kInTray).toBool());
  EXPECT_EQ(rows(file), QStringList{QStringLiteral("2026-03-05|notes")});
}

}  // namespace
