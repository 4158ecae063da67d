// The settings and the options dialog.
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardPaths>

#include "programs/quillmere/forms/frmOptions.h"
#include "programs/quillmere/tests/EditorFixture.h"

namespace {

// Fixture that drives the options dialog through the modal hook rather than a real modal loop.
class Options : public EditorFixture {
 protected:
  // Opens the options dialog; `use` works it while it is up.
  void withOptions(const std::function<void(quillmere::frmOptions&)>& use) {
    bool shown = false;
    // Runs in place of the dialog's modal loop. The dialog must be a frmOptions; `use` gets it,
    // and the form's own result, set by OK or Cancel inside `use`, is returned.
    onModal_ = [&](QDialog& form) {
      auto* options = qobject_cast<quillmere::frmOptions*>(&form);
      EXPECT_NE(nullptr, options);
      if (options) use(*options);
      shown = true;
      return form.result();
    };
    main().mnuOptions->trigger();
    // Fails if triggering the menu item never brought up a modal dialog.
    EXPECT_TRUE(shown);
  }
};

TEST_F(Options, AFreshKeyGivesTheDefaultsAndStoresThem) {
  start();
  withOptions([](quillmere::frmOptions& o) {
    EXPECT_TRUE(o.chkAutoNew->isChecked());
    // The tray box is ticked while TrayShow is stored as False, because the box and the setting
    // are inverses.
    EXPECT_TRUE(o.chkTray->isChecked()) << "Shrink to Tray shows TrayShow False";
    EXPECT_TRUE(o.chkSticky->isChecked());
    EXPECT_TRUE(o.chkDicLoad->isChecked());
  });
  EXPECT_EQ(QStringLiteral("True"), setting("AutoNew"));
  EXPECT_EQ(QStringLiteral("False"), setting("TrayShow"));
  EXPECT_EQ(QStringLiteral("True"), setting("StickyBtn"));
  EXPECT_EQ(QStringLiteral("True"), setting("StartupDicLoad"));
  // OSloc is stored as soon as the dialog first runs, whatever its value.
  EXPECT_NE(QStringLiteral("<missing>"), setting("OSloc"));
}

TEST_F(Options, OkStoresTheDialogAndCancelNothing) {
  start();
  withOptions([this](quillmere::frmOptions& o) {
    // Unticking the tray box stores TrayShow as True, the inverse once more.
    o.chkTray->setChecked(false);
    o.chkAutoNew->setCheckState(Qt::PartiallyChecked);
    o.chkSticky->setChecked(false);
    o.txtOSloc->setText(path("not a folder yet"));
    // A cancelled browse leaves the text.
    script_->cancel();
    o.cmdBrowse_Click();
    EXPECT_EQ(path("not a folder yet"), o.txtOSloc->text());
    o.cmdOK_Click();
  });
  EXPECT_EQ(QStringLiteral("True"), setting("TrayShow"));
  // A greyed AutoNew box is stored as True, the same as a ticked one.
  EXPECT_EQ(QStringLiteral("True"), setting("AutoNew")) << "greyed counts as ticked";
  EXPECT_EQ(QStringLiteral("False"), setting("StickyBtn"));
  EXPECT_EQ(path("not a folder yet"), setting("OSloc"));

  withOptions([this](quillmere::frmOptions& o) {
    EXPECT_FALSE(o.chkTray->isChecked());
    o.chkDicLoad->setChecked(false);
    script_->answerFolder(path("chosen"));
    o.cmdBrowse_Click();
    EXPECT_EQ(path("chosen"), o.txtOSloc->text());
    // Cancel stores nothing: the unticked dictionary box and the browsed folder are both dropped.
    o.cmdCancel_Click();
  });
  EXPECT_EQ(QStringLiteral("True"), setting("StartupDicLoad"));
  EXPECT_EQ(path("not a folder yet"), setting("OSloc"));
  ASSERT_FALSE(script_->asked().empty());
  // The first question put to the user is the browse from the first round, the one that was
  // cancelled.
  EXPECT_EQ(QStringLiteral("Select default Open/Save location"), script_->asked()[0].title);
}

}  // namespace
