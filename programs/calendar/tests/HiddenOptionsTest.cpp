// Settings, enable flags, the advanced mode and the hidden options form.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/calendar/MonthCalendar.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/forms/Runtime.h"
#include "programs/calendar/forms/frmHidOpt.h"
#include "programs/calendar/modFile.h"
#include "programs/calendar/modProp.h"
#include "programs/calendar/tests/CalendarFixture.h"

namespace {

// Starts the program on a fresh empty copy of the template, with no first run.
class HiddenOptionsTest : public CalendarFixture {
 protected:
  calendarapp::frmMain& open() { return startWith(makeCalendar(QStringLiteral("a.cal"))); }
};

// One enable setting and a check of the controls it governs; New and Open each cover both the menu
// item and the tray menu item.
struct FlagRow {
  const char* setting;
  std::function<bool(calendarapp::frmMain&)> enabled;
};

TEST_F(HiddenOptionsTest, EachEnableFlagSwitchesItsControls) {
  const std::vector<FlagRow> rows{
      {"New_en", [](auto& f) { return f.mnuNew->isEnabled() && f.mnuTrayNew->isEnabled(); }},
      {"Open_en", [](auto& f) { return f.mnuOpen->isEnabled() && f.mnuTrayOpen->isEnabled(); }},
      {"Today_en", [](auto& f) { return f.cmdToday->isEnabled(); }},
      {"Print_en", [](auto& f) { return f.cmdPrint->isEnabled(); }},
      {"Del_en", [](auto& f) { return f.cmdDelete->isEnabled(); }},
      {"Cal_en", [](auto& f) { return f.Cal1->isEnabled(); }},
      {"Date_en", [](auto& f) { return f.txtDate->isEnabled(); }},
      {"Details_en", [](auto& f) { return f.txtDetails->isEnabled(); }},
      {"DBgrid_en", [](auto& f) { return f.DBGrid->isEnabled(); }},
  };
  auto& form = open();
  // For each flag: on by default, off when set to "False", on again once emptied. ApplyEnableFlags
  // rereads the settings each time it is called.
  for (const FlagRow& row : rows) {
    EXPECT_TRUE(row.enabled(form)) << row.setting << " is on by default";
    setSetting(QString::fromLatin1(row.setting), QStringLiteral("False"));
    calendarapp::modFile::ApplyEnableFlags(form);
    EXPECT_FALSE(row.enabled(form)) << row.setting;
    setSetting(QString::fromLatin1(row.setting), QString());  // empty: the default
    calendarapp::modFile::ApplyEnableFlags(form);
    EXPECT_TRUE(row.enabled(form)) << row.setting;
  }
  // Reading never wrote a default back.
  EXPECT_EQ(setting(QStringLiteral("Today_en")), QString());
  EXPECT_EQ(setting(QStringLiteral("Print_en")), QString());
}

TEST_F(HiddenOptionsTest, AdvancedModeShowsTheGridInATallWindow) {
  auto& form = open();
  // isVisibleTo judges visibility relative to the form, whether or not the form is on screen.
  EXPECT_FALSE(form.DBGrid->isVisibleTo(&form));
  const int plain = form.frameGeometry().height();
  setSetting(QStringLiteral("Adv_mode"), QStringLiteral("True"));
  calendarapp::modFile::ApplyEnableFlags(form);
  EXPECT_TRUE(form.DBGrid->isVisibleTo(&form));
  EXPECT_GT(form.frameGeometry().height(), plain);
  // In advanced mode the window's height is 7100 twips, converted to pixels, within 2 pixels.
  EXPECT_NEAR(form.frameGeometry().height(), forms::twipsToPixels(7100, Qt::Vertical), 2);
}

TEST_F(HiddenOptionsTest, TheFormShowsEverySettingAndSavesOnApply) {
  auto& form = open();
  setSetting(QStringLiteral("Version"), QStringLiteral("4.5.6"));
  setSetting(QStringLiteral("Del_en"), QStringLiteral("False"));
  calendarapp::frmHidOpt hidden(form);
  // The hidden form lists these twelve settings in this fixed order, each as a True/False pair of
  // radio buttons.
  const QStringList order{"New_en",   "Open_en",  "Del_en",    "Cal_en",   "Date_en",    "Details_en",
                          "Today_en", "Print_en", "DBgrid_en", "Adv_mode", "Debug_mode", "FirstRun"};
  ASSERT_EQ(hidden.pairs.size(), size_t(order.size()));
  for (qsizetype i = 0; i < order.size(); ++i) EXPECT_EQ(hidden.pairs[size_t(i)].setting, order[i]);
  EXPECT_TRUE(hidden.Pair(QStringLiteral("Del_en"))->optFalse->isChecked());
  EXPECT_TRUE(hidden.Pair(QStringLiteral("New_en"))->optTrue->isChecked());
  EXPECT_TRUE(hidden.Pair(QStringLiteral("Adv_mode"))->optFalse->isChecked());
  // FirstRun shows False because startWith stored it; unset settings such as New_en and Adv_mode
  // show their defaults.
  EXPECT_TRUE(hidden.Pair(QStringLiteral("FirstRun"))->optFalse->isChecked());
  // Version "4.5.6" is split at the dots into the three version boxes.
  EXPECT_EQ(hidden.txtVer[0]->text(), QStringLiteral("4"));
  EXPECT_EQ(hidden.txtVer[2]->text(), QStringLiteral("6"));

  hidden.Pair(QStringLiteral("Print_en"))->optFalse->setChecked(true);
  hidden.txtVer[1]->setText(QStringLiteral("9"));
  // Apply writes the radio buttons and rejoins the boxes, so "4", "9", "6" gives "4.9.6". It
  // reapplies the flags, so the Print button is disabled at once.
  hidden.cmdApply->click();
  EXPECT_EQ(setting(QStringLiteral("Print_en")), QStringLiteral("False"));
  EXPECT_EQ(setting(QStringLiteral("Version")), QStringLiteral("4.9.6"));
  EXPECT_FALSE(form.cmdPrint->isEnabled());
  hidden.Pair(QStringLiteral("Print_en"))->optTrue->setChecked(true);
  // Cancel drops the change back to True, so the setting stays "False".
  hidden.cmdCancel->click();
  EXPECT_EQ(setting(QStringLiteral("Print_en")), QStringLiteral("False"));
}

TEST_F(HiddenOptionsTest, TheVersionDefaultsToTheProgramsOwn) {
  auto& form = open();
  calendarapp::frmHidOpt hidden(form);
  // With no Version setting, Set_Ver gives the program's own version.
  EXPECT_EQ(hidden.Set_Ver(), QStringLiteral("3.1.0"));
}

struct ResetRow {
  const char* name;
  std::vector<int> answers;
  QString firstRun;  // afterwards; "<missing>" when deleted
  QString calFile;
  QString reset;
};

class ResetTest : public HiddenOptionsTest, public ::testing::WithParamInterface<ResetRow> {};

TEST_P(ResetTest, MessagesComeTrue) {
  const ResetRow& row = GetParam();
  auto& form = open();
  const QString file = setting(QStringLiteral("Cal_File"));
  // Adv_mode is set so that a full reset can be seen removing it.
  setSetting(QStringLiteral("Adv_mode"), QStringLiteral("True"));
  calendarapp::frmHidOpt hidden(form);
  // All answers are queued before the click, so each prompt of the reset takes the next one.
  for (int a : row.answers) script_->answer(a);
  hidden.cmdReset->click();
  EXPECT_EQ(setting(QStringLiteral("FirstRun")), row.firstRun);
  EXPECT_EQ(setting(QStringLiteral("Cal_File")), row.calFile == QLatin1String("<file>") ? file : row.calFile);
  EXPECT_EQ(setting(QStringLiteral("Reset")), row.reset);
  if (row.reset == QLatin1String("True")) {
    EXPECT_EQ(setting(QStringLiteral("Adv_mode")), QStringLiteral("<missing>"));
    // Messages use CR LF, so splitting on LF leaves the \r at the end of the full-reset question.
    EXPECT_EQ(messages().last().section(u'\n', 0, 0), QStringLiteral("Do you wish to do a full reset?\r"));
  } else {
    EXPECT_EQ(setting(QStringLiteral("Adv_mode")), QStringLiteral("True"));
  }
}

// No keeps everything. Yes then Yes removes FirstRun and Cal_File. Yes then No removes only
// Cal_File and leaves FirstRun "False". Both Yes paths set Reset to "True".
INSTANTIATE_TEST_SUITE_P(
    Rows, ResetTest,
    ::testing::Values(
        ResetRow{"answered_no", {forms::vbNo}, QStringLiteral("False"), QStringLiteral("<file>"), QStringLiteral("<missing>")},
        // Full: the next start shows the first-run form (a new calendar).
        ResetRow{"full", {forms::vbYes, forms::vbYes}, QStringLiteral("<missing>"), QStringLiteral("<missing>"),
                 QStringLiteral("True")},
        // Partial: no first-run form and no file: the next start asks for an existing calendar.
        ResetRow{"partial", {forms::vbYes, forms::vbNo}, QStringLiteral("False"), QStringLiteral("<missing>"),
                 QStringLiteral("True")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HiddenOptionsTest, TheAboutPasswordOpensTheHiddenOptions) {
  auto& form = open();
  int shown = 0;
  // Every modal form goes through onModal_; hidden-options forms are counted, and each form is
  // rejected so nothing blocks.
  onModal_ = [&](QDialog& d) {
    if (qobject_cast<calendarapp::frmHidOpt*>(&d)) ++shown;
    return int(QDialog::Rejected);
  };
  // The next text prompt, asked from the About menu, gets this password.
  script_->answerText(QStringLiteral("QRWZTK"));
  form.mnuAbout->trigger();
  EXPECT_EQ(shown, 1);
}

}  // namespace
