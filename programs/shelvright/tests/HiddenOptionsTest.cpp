// The about box, its hidden key sequence, and the hidden options with their reset.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "programs/shelvright/forms/frmAbout.h"
#include "programs/shelvright/forms/frmHidOpt.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modProp.h"
#include "programs/shelvright/tests/ShelvrightFixture.h"

namespace {

// Adds two helpers to the fixture: one opens the about box from the main window's menu, and one
// types into it. Each test reaches the hidden options only through these helpers.
class HiddenOptionsTest : public ShelvrightFixture {
 protected:
  // The about box is reached through its menu item and then fetched from the main window. The
  // checks require it to be visible and modeless, so the test's own key clicks can still reach it.
  shelvright::frmAbout& openAbout() {
    main().mnuAbout->trigger();
    shelvright::frmAbout* about = main().About();
    EXPECT_NE(nullptr, about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal()) << "shown modeless";
    return *about;
  }
  // Types `keys` (capitals as typed with Shift) and Enter; the hidden options, when they opened.
  shelvright::frmHidOpt* type(shelvright::frmAbout& about, const QString& keys) {
    // A capital letter is sent with Shift held. Without Shift the form would see a lower-case key,
    // and the "lower case" row shows that such a key does not match.
    for (const QChar c : keys)
      QTest::keyClick(&about, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    // Enter ends the typing whether or not the sequence matched. In either case the about box must
    // be closed afterwards.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible()) << "Enter closes the about box";
    shelvright::frmHidOpt* options = about.HiddenOptions();
    // A form that was never made and a form that was made but stayed hidden both give null.
    // Callers can therefore test for the options with a plain null check.
    return options && options->isVisible() ? options : nullptr;
  }
};

// The fixture registers program info 3, 1, 0, so with nothing stored the label reads "Version
// 3.1.0". A stored "Version" setting then replaces it the next time the box opens.
TEST_F(HiddenOptionsTest, AboutShowsTheStoredVersion) {
  start();
  EXPECT_EQ("Version 3.1.0", openAbout().lblVersion->text()) << "the default: the program's own";
  setSetting("Version", "2.9.1");
  shelvright::frmAbout& about = openAbout();
  EXPECT_EQ("Version 2.9.1", about.lblVersion->text());
  // Escape closes the box without the Enter step that the hidden sequence needs.
  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
}

TEST_F(HiddenOptionsTest, OnlyTheWholeSequenceThenEnterOpensTheOptions) {
  start();
  const QString keys = shelvright::frmAbout::kHiddenKeys;
  // The rows below cut the sequence at 5, 3 and 4 characters, so those cuts only make sense for
  // six keys.
  ASSERT_EQ(6, keys.size());
  const struct {
    const char* name;
    QString typed;
    bool opens;
  } rows[] = {
      {"nothing", "", false},
      {"five of six", keys.left(5), false},
      {"lower case", keys.toLower(), false},
      {"a wrong key in the middle", keys.left(3) + "Q" + keys.mid(3), false},
      {"a wrong key, then the whole sequence", keys.left(4) + "Q" + keys, true},
      {"the sequence", keys, true},
  };
  // Every row opens a fresh about box, because Enter closed the one before.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    shelvright::frmHidOpt* options = type(openAbout(), row.typed);
    EXPECT_EQ(row.opens, options != nullptr);
    // Cancelling the options closes them, so the next row starts with no options form showing.
    if (options) options->cmdCancel->click();
  }
}

// Only Debug_Mode is stored beforehand. The boxes must therefore show the folders set by
// useFolders, false for the two unstored flags, and the version from the program info.
TEST_F(HiddenOptionsTest, OptionsAreReadWrittenAndApplied) {
  useFolders({});
  setSetting("Debug_Mode", "True");
  shelvright::frmMain& form = start();
  shelvright::frmHidOpt* options = type(openAbout(), shelvright::frmAbout::kHiddenKeys);
  ASSERT_NE(nullptr, options);
  EXPECT_EQ(source(), options->txtSource->text());
  EXPECT_EQ(dest(), options->txtDest->text());
  EXPECT_FALSE(options->chkCopy_en->isChecked());
  EXPECT_FALSE(options->chkReg_en->isChecked());
  EXPECT_TRUE(options->chkDebug_Mode->isChecked());
  EXPECT_EQ("3.1.0", options->txtVersion->text());

  options->txtSource->setText(root() + "/libs");
  options->txtDest->setText(root() + "/sys");
  options->chkCopy_en->setChecked(true);
  options->chkReg_en->setChecked(true);
  options->chkDebug_Mode->setChecked(false);
  options->txtVersion->setText("3.2.0");
  // After OK, each folder is stored with "/" appended ("/libs" becomes "/libs/") and each flag is
  // stored as "True" or "False".
  options->cmdOK->click();
  EXPECT_FALSE(options->isVisible());
  EXPECT_EQ(root() + "/libs/", setting("Source_fol"));
  EXPECT_EQ(root() + "/sys/", setting("Dest_fol"));
  EXPECT_EQ("True", setting("Copy_en"));
  EXPECT_EQ("True", setting("Reg_en"));
  EXPECT_EQ("False", setting("Debug_Mode"));
  EXPECT_EQ("3.2.0", setting("Version"));
  EXPECT_TRUE(form.cmdCopy->isVisibleTo(&form)) << "applied to the main window at once";
  EXPECT_TRUE(form.mnuReg->isVisible());
  EXPECT_EQ(root() + "/sys/", form.txtDest->text());
}

// Four flags and the filter are stored before start, so the reset can be seen to remove them.
TEST_F(HiddenOptionsTest, ResetDeletesTheSettingsButNotTheLocation) {
  useFolders({});
  setSetting("Copy_en", "True");
  setSetting("Reg_en", "True");
  setSetting("Version", "9.9.9");
  setSetting("Filter", "*.rsc");
  shelvright::frmMain& form = start();
  shelvright::frmHidOpt* options = type(openAbout(), shelvright::frmAbout::kHiddenKeys);
  ASSERT_NE(nullptr, options);

  // The first answer is No. Nothing may be deleted, and the options stay open.
  script_->answer(forms::vbNo);
  options->cmdReset->click();
  EXPECT_EQ("True", setting("Copy_en")) << "No keeps everything";
  EXPECT_TRUE(options->isVisible());

  // With Yes the confirmation names all seven settings, the options close, and the main window
  // hides its copy and register buttons again.
  script_->answer(forms::vbYes);
  options->cmdReset->click();
  EXPECT_EQ("Reset to factory defaults?\r\nThis deletes the settings Copy_en, Reg_en, Debug_Mode, Version, Filter, "
            "Dest_fol, Source_fol.",
            messages().last());
  EXPECT_FALSE(options->isVisible());
  for (const char* name : {"Copy_en", "Reg_en", "Debug_Mode", "Version"})
    EXPECT_EQ("<missing>", setting(name)) << name;
  EXPECT_FALSE(form.cmdCopy->isVisibleTo(&form));
  EXPECT_FALSE(form.cmdReg->isVisibleTo(&form));
  // The boxes show the defaults again, and store them back as they do at a first start.
  EXPECT_EQ(root() + "/windows/system/", setting("Dest_fol"));
  EXPECT_EQ(shelvright::modProp::DefaultFilter(), setting("Filter"));
  // EXELoc and EXEname are written again, as at a first start.
  EXPECT_NE("<missing>", setting("EXELoc"));
  EXPECT_NE("<missing>", setting("EXEname"));
}

}  // namespace
