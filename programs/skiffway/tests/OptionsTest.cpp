// The preferences and the hidden options: what they show, what they store, and the reset.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Registry.h"
#include "programs/skiffway/forms/frmHidOpt.h"
#include "programs/skiffway/forms/frmPref.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/modProp.h"
#include "programs/skiffway/tests/PageServer.h"
#include "programs/skiffway/tests/SkiffwayFixture.h"

namespace {

using skiffway::frmHidOpt;
using skiffway::frmPref;

// This is the key the fixture is constructed with. settings() lists the values stored under it.
const QString kKey = QStringLiteral("Software\\Tallowby\\Skiffway");

class OptionsTest : public SkiffwayFixture {
 protected:
  void SetUp() override {
    SkiffwayFixture::SetUp();
    // start() then opens no browser window. Tests that need one open it with NewWindow.
    setSetting("Auto_New_en", "False");
  }
  frmHidOpt& hiddenOptions() {
    // HiddenOptions() is null until something creates the form, as this menu handler does, so the
    // call must come first.
    main().About1_HiddenMenu();
    return *main().HiddenOptions();
  }
  // Every value under the program's key as name=data.
  static QStringList settings() {
    QStringList all;
    winreg::HKEY key = 0;
    // A key that cannot be opened yields an empty list instead of failing the test.
    if (winreg::RegOpenKeyEx(winreg::HKEY_CURRENT_USER, kKey, 0, winreg::KEY_QUERY_VALUE, &key) != 0) return all;
    QString name;
    for (uint32_t i = 0;; ++i) {
      // The length is an in-out buffer size, so it is reset before each call.
      uint32_t length = winreg::kMaxValueNameLength + 1;
      // Any non-zero result, including running past the last value, ends the loop.
      if (winreg::RegEnumValue(key, i, &name, &length, nullptr, nullptr, nullptr) != 0) break;
      all << name + '=' + winreg::readString(winreg::HKEY_CURRENT_USER, kKey, name);
    }
    winreg::RegCloseKey(key);
    // Sorting lets two lists compare equal whatever order the values were enumerated in.
    all.sort();
    return all;
  }
};

TEST_F(OptionsTest, PreferencesOkWritesItsValuesEvenUnchanged) {
  setSetting("Quit_en", "False");
  start();
  // Constructed directly, the form loads its fields from the settings as they are at this moment.
  frmPref pref(main());
  EXPECT_EQ(pref.windowTitle(), "Prefrences");
  EXPECT_EQ(pref.txtHP->text(), pages::url("home.html"));
  // In these option pairs opt[0] is True and opt[1] is False, so Quit_en False shows as opt[1].
  EXPECT_TRUE(pref.optQuit.opt[1]->isChecked());
  EXPECT_FALSE(pref.optQuit.frame->isEnabled());  // shown, changed only in the hidden options
  EXPECT_TRUE(pref.optAuto.opt[1]->isChecked());
  // Changed behind the form's back: OK writes what the form shows.
  setSetting("Quit_en", "True");
  setSetting("Homepage", "elsewhere");
  // OK writes every field from the form, so the values changed behind its back are overwritten
  // even though the person changed nothing.
  QTest::mouseClick(pref.cmdOK, Qt::LeftButton);
  EXPECT_EQ(setting("Quit_en"), "False");
  EXPECT_EQ(setting("Homepage"), pages::url("home.html"));
  EXPECT_EQ(setting("Auto_New_en"), "False");
}

TEST_F(OptionsTest, PreferencesMenuShowsTheFormModally) {
  start();
  QString shown;
  // onModal_ receives the form in place of a modal loop. It fills in the home page, presses OK and
  // returns the dialog result as the modal call would.
  onModal_ = [&](QDialog& form) {
    shown = form.windowTitle();
    auto& pref = dynamic_cast<frmPref&>(form);
    pref.txtHP->setText("about:blank");
    QTest::mouseClick(pref.cmdOK, Qt::LeftButton);
    return form.result();
  };
  main().mnuPref->trigger();
  EXPECT_EQ(shown, "Prefrences");
  EXPECT_EQ(setting("Homepage"), "about:blank");
}

TEST_F(OptionsTest, PreferencesHomePageButtons) {
  start();
  {
    frmPref pref(main());
    // No browser window open: there is no current address to take.
    EXPECT_FALSE(pref.cmdCurrent->isEnabled());
    pref.txtHP->setText("typed");
    // Calling the handler directly, which a click on the disabled button cannot do, leaves the
    // typed text in place.
    pref.cmdCurrent_Click();
    EXPECT_EQ(pref.txtHP->text(), "typed");
    QTest::mouseClick(pref.cmdDefault, Qt::LeftButton);
    // The preferences add a trailing "/" to the default home page.
    EXPECT_EQ(pref.txtHP->text(), skiffway::kDefaultHomepage + "/");
    QTest::mouseClick(pref.cmdBlank, Qt::LeftButton);
    EXPECT_EQ(pref.txtHP->text(), "about:blank");
    // Cancel discards the edits, so the stored home page is still the one start() set.
    QTest::mouseClick(pref.cmdCancel, Qt::LeftButton);
  }
  EXPECT_EQ(setting("Homepage"), pages::url("home.html"));

  // Once a browser window is open, Current becomes enabled and takes that window's address.
  skiffway::modMain::NewWindow(pages::url("b.html"));
  frmPref pref(main());
  ASSERT_TRUE(pref.cmdCurrent->isEnabled());
  QTest::mouseClick(pref.cmdCurrent, Qt::LeftButton);
  EXPECT_EQ(pref.txtHP->text(), pages::url("b.html"));
}

TEST_F(OptionsTest, HiddenOptionsShowAndStoreEverySetting) {
  // These show as opt[1] for Back (False) and opt[0] for Close (True).
  setSetting("Back_en", "False");
  setSetting("Close_en", "True");
  start();
  frmHidOpt& options = hiddenOptions();
  EXPECT_EQ(options.windowTitle(), "Hidden Options");
  EXPECT_EQ(options.Tab1->currentIndex(), 0);
  EXPECT_EQ(options.Tab1->tabText(0), "Browser");
  EXPECT_EQ(options.Tab1->tabText(1), "General");
  EXPECT_TRUE(options.optBack.opt[1]->isChecked());
  EXPECT_TRUE(options.optClose.opt[0]->isChecked());
  EXPECT_TRUE(options.optSearch.opt[1]->isChecked());
  EXPECT_FALSE(options.optSearch.frame->isEnabled());
  EXPECT_EQ(options.optPref.frame->title(), "Prefrences Enabled");
  EXPECT_TRUE(options.cmdOK->isDefault());
  QTest::mouseClick(options.cmdDefault, Qt::LeftButton);
  EXPECT_EQ(options.txtHP->text(), skiffway::kDefaultHomepage);  // no "/" here, unlike the preferences
  options.optDebug.opt[0]->setChecked(true);
  options.optQuit.opt[1]->setChecked(true);
  // OK stores every option, including those left as loaded, such as Back_en False.
  QTest::mouseClick(options.cmdOK, Qt::LeftButton);
  EXPECT_EQ(setting("Debug_mode"), "True");
  EXPECT_EQ(setting("Quit_en"), "False");
  EXPECT_EQ(setting("Back_en"), "False");
  EXPECT_EQ(setting("Homepage"), skiffway::kDefaultHomepage);
  EXPECT_EQ(setting("Version"), "3.1.0");
}

TEST_F(OptionsTest, FocusOnATabsFirstOptionShowsThatTab) {
  start();
  frmHidOpt& options = hiddenOptions();
  options.show();
  options.Tab1->setCurrentIndex(1);
  QFocusEvent focusBack(QEvent::FocusIn, Qt::TabFocusReason);
  // Tab focus on the first option of a tab switches to that tab: Back is on tab 0 and New on tab
  // 1.
  QCoreApplication::sendEvent(options.optBack.opt[0], &focusBack);
  EXPECT_EQ(options.Tab1->currentIndex(), 0);
  QFocusEvent focusNew(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(options.optNew.opt[0], &focusNew);
  EXPECT_EQ(options.Tab1->currentIndex(), 1);
}

TEST_F(OptionsTest, VersionSplitsIntoThreeBoxesAndComesBackWhole) {
  struct Row {
    const char* name;
    const char* version;
    QStringList boxes;
  };
  const Row rows[] = {
      {"three parts", "3.0.8", {"3", "0", "8"}},
      {"two parts", "3.1", {"3", "1", ""}},
      {"four parts: the rest stays in the last box", "3.0.8.1", {"3", "0", "8.1"}},
      {"empty", "", {"", "", ""}},
      {"leading dot", ".5", {"", "5", ""}},
  };
  start();
  frmHidOpt& options = hiddenOptions();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    options.txtVersion->setText(row.version);
    // Set_Ver fills the three boxes from txtVersion. The text must come back unchanged, and
    // SaveOptions stores it as it is.
    options.Set_Ver();
    EXPECT_EQ((QStringList{options.txtVer[0]->text(), options.txtVer[1]->text(), options.txtVer[2]->text()}),
              row.boxes);
    EXPECT_EQ(options.txtVersion->text(), row.version);
    options.SaveOptions();
    EXPECT_EQ(setting("Version"), row.version);
  }
  options.txtVersion->setText("3.0.8");
  options.Set_Ver();
  // Editing one box rebuilds the whole version from all three: 3, 0 and 9 give 3.0.9.
  options.txtVer[2]->setText("9");
  EXPECT_EQ(options.txtVersion->text(), "3.0.9");
}

TEST_F(OptionsTest, ApplySwitchesEveryOpenWindowAtOnce) {
  start();
  auto* first = skiffway::modMain::NewWindow(pages::url("a.html"));
  auto* second = skiffway::modMain::NewWindow(pages::url("b.html"));
  frmHidOpt& options = hiddenOptions();
  options.optBack.opt[1]->setChecked(true);
  options.optHome.opt[1]->setChecked(true);
  options.optAddress.opt[1]->setChecked(true);
  options.optNew.opt[1]->setChecked(true);
  // Apply reaches every open browser window and the main window's File menu. The tray's New stays
  // enabled.
  QTest::mouseClick(options.cmdApply, Qt::LeftButton);
  for (auto* window : {first, second}) {
    EXPECT_FALSE(window->Button("Back")->isEnabled());
    EXPECT_FALSE(window->Button("Home")->isEnabled());
    // Forward was left on, so it stays enabled: only the flags that were turned off take effect.
    EXPECT_TRUE(window->Button("Forward")->isEnabled());
    EXPECT_FALSE(window->cmbAdr->isEnabled());
  }
  EXPECT_FALSE(main().mnuNew->isEnabled());
  EXPECT_TRUE(main().mnuTrayNew->isEnabled());
  EXPECT_TRUE(options.isVisible());  // Apply keeps the form open
  // A window opened afterwards starts with the flags too.
  auto* third = skiffway::modMain::NewWindow(pages::url("a.html"));
  EXPECT_FALSE(third->Button("Back")->isEnabled());
}

TEST_F(OptionsTest, ResetAnsweredNoChangesNothing) {
  start();
  setSetting("Homepage", "kept");
  frmHidOpt& options = hiddenOptions();
  const QStringList before = settings();
  // The confirmation is answered No, so nothing under the key may change and no restart or end is
  // recorded.
  script_->answer(forms::vbNo);
  QTest::mouseClick(options.cmdReset, Qt::LeftButton);
  // Joining both lists to strings makes a mismatch print them in full.
  EXPECT_EQ(settings().join(' ').toStdString(), before.join(' ').toStdString());
  ASSERT_EQ(script_->asked().size(), 1u);
  EXPECT_EQ(script_->asked()[0].text, "Are you sure you wish to reset to the factory defaults");
  EXPECT_EQ(script_->asked()[0].title, "Tallowby Skiffway");
  // No is the default button, so pressing Enter does not reset.
  EXPECT_EQ(script_->asked()[0].style, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
  EXPECT_TRUE(restarts_.isEmpty());
  EXPECT_EQ(ends_, 0);
}

TEST_F(OptionsTest, ResetDeletesTheKeyAndStartsTheProgramAgainMinimised) {
  start();
  setSetting("Homepage", "gone");
  frmHidOpt& options = hiddenOptions();
  // Two answers are queued: Yes for the confirmation and OK for the restart notice that follows
  // it.
  script_->answer(forms::vbYes);
  script_->answer(forms::vbOK);
  QTest::mouseClick(options.cmdReset, Qt::LeftButton);
  // After the key is deleted, only the executable's name and location are written back. Every
  // other setting is gone.
  EXPECT_EQ(settings().join(' ').toStdString(),
            ("EXELoc=" + forms::App::Path() + " EXEname=" + forms::App::EXEName()).toStdString());
  ASSERT_EQ(messages().size(), 2);
  EXPECT_EQ(messages()[1], "Tallowby Skiffway will now restart\nThis must be done to apply new settings");
  EXPECT_EQ(script_->asked()[1].style, forms::vbInformation);
  // The restart handler records the program's own path with style 2. ends_ counts the single end
  // that follows.
  EXPECT_EQ(restarts_, QStringList{forms::App::Path() + "/" + forms::App::EXEName() + "|2"});
  EXPECT_EQ(ends_, 1);
}

TEST_F(OptionsTest, ThePasswordInTheAboutBoxOpensTheHiddenOptions) {
  start();
  // A wrong answer to the about box's text prompt leaves the hidden options uncreated. The right
  // text, entered through the tray's About, creates and shows them.
  script_->answerText("wrong");
  main().mnuAbout->trigger();
  EXPECT_EQ(main().HiddenOptions(), nullptr);
  script_->answerText("QRWZTK");
  main().mnuTrayAbout->trigger();
  ASSERT_NE(main().HiddenOptions(), nullptr);
  EXPECT_TRUE(main().HiddenOptions()->isVisible());
}

}  // namespace
