/*
 * Tests the about control through HostedControl, which creates it by ProgID from a JSON property
 * bag after the control library has been registered in a temporary root. Tests that open the modal
 * box pair the call with an AboutBoxDriver. The driver acts on the box from inside its exec loop,
 * and the box must be closed by a click or by Enter before the deadline. The HiddenMenu handler
 * records whether the event came and whether the box was still visible at that moment. The
 * remaining tests cover defaults, saving and loading, the splash, the scripted password path and
 * the property page.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "controls/about/AboutClient.h"
#include "controls/about/tests/AboutBoxDriver.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

// Matches by object name, and only among visible top-level widgets, so a box or splash that is
// hidden but still alive gives nullptr.
QWidget* visibleTopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

class AboutTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // The registry hives are closed both before registering and in TearDown, around each test.
    winreg::closeHives();
    QString why;
    ASSERT_TRUE(testsupport::registerSuiteControls({about::kLibraryFile}, &why)) << why.toStdString();
  }
  void TearDown() override {
    winreg::closeHives();
    TempRootTest::TearDown();
  }

  std::unique_ptr<com::HostedControl> place(const QByteArray& json = "{}") {
    auto control = std::make_unique<com::HostedControl>(about::kProgId, &form_, com::PropertyBag::fromJson(json));
    // Checked when the event fires: the control raises HiddenMenu after exec returns, so the box
    // should already be hidden by then.
    control->on(about::kHiddenMenu, [this](com::Args&) {
      hiddenMenu_ = true;
      boxOpenAtEvent_ = visibleTopLevel("frmAbout") != nullptr;
    });
    return control;
  }

  // Shows the box, runs `action` in it, and reports whether the deadline had to close it.
  void showAbout(com::HostedControl& about, std::function<void(QDialog&)> action) {
    // Created before the call, so its filter is installed when the box is shown; the call blocks
    // until the box closes.
    AboutBoxDriver driver(std::move(action));
    about.call(about::kShowAbout);
    ASSERT_TRUE(driver.shown());
    ASSERT_FALSE(driver.timedOut()) << "the box did not close";
  }

  QWidget form_;
  bool hiddenMenu_ = false;
  bool boxOpenAtEvent_ = false;
};

// A press on the dialog itself, which frmAbout handles by hiding.
void click(QDialog& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, 4)); }

struct PasswordRow {
  const char* name;
  const char* password;  // HiddenMenuPass
  const char* typed;
  bool closesOnEnter;
};

// An empty HiddenMenuPass never closes the box, even when the suite password is typed. A different
// case, or a prefix of the password, does not match either. Only the exact text closes the box on
// Enter.
const PasswordRow kPasswords[] = {
    {"no password, nothing typed", "", "", false},
    {"no password, something typed", "", "QRWZTK", false},
    {"wrong case", "QRWZTK", "qrwztk", false},
    {"too short", "QRWZTK", "QRWZT", false},
    {"right", "QRWZTK", "QRWZTK", true},
};

TEST_F(AboutTest, PasswordTypedWithEnter) {
  for (const PasswordRow& row : kPasswords) {
    SCOPED_TRACE(row.name);
    hiddenMenu_ = boxOpenAtEvent_ = false;
    auto about = place(QStringLiteral(R"({"HiddenMenuPass": "%1"})").arg(row.password).toUtf8());
    bool openAfterEnter = false;
    showAbout(*about, [&](QDialog& box) {
      auto* pass = box.findChild<QLineEdit*>("txtPass");
      ASSERT_NE(pass, nullptr);
      EXPECT_EQ(box.focusWidget(), pass);
      QTest::keyClicks(pass, row.typed);
      QTest::keyClick(pass, Qt::Key_Return);
      openAfterEnter = box.isVisible();
      // A box still open after Enter is closed with a click, so the test does not wait for the
      // deadline.
      if (openAfterEnter) {
        EXPECT_EQ(box.focusWidget(), pass);
        click(box);
      }
    });
    EXPECT_EQ(openAfterEnter, !row.closesOnEnter);
    EXPECT_EQ(hiddenMenu_, row.closesOnEnter);
    EXPECT_FALSE(boxOpenAtEvent_) << "HiddenMenu comes after the box has closed";
  }
}

TEST_F(AboutTest, ClickClosesWithoutEvent) {
  auto about = place(R"({"HiddenMenuPass": "QRWZTK"})");
  showAbout(*about, [](QDialog& box) {
    QTest::keyClicks(box.findChild<QLineEdit*>("txtPass"), "QRWZTK");
    click(box);  // typed but never entered
  });
  EXPECT_FALSE(hiddenMenu_);
  EXPECT_EQ(visibleTopLevel("frmAbout"), nullptr);
}

TEST_F(AboutTest, BoxShowsTheControlsTexts) {
  auto about = place(R"({"AppName": "Rolodane", "Version": "3.0.8"})");
  showAbout(*about, [](QDialog& box) {
    EXPECT_EQ(box.findChild<QLabel*>("lblProductName")->text(), "Rolodane");
    EXPECT_EQ(box.findChild<QLabel*>("lblVersion")->text(), "3.0.8") << "nothing is added to Version";
    EXPECT_EQ(box.findChild<QLabel*>("lblPlatform")->text(), "9x/ME/2000");
    EXPECT_FALSE(box.findChild<QLabel*>("Image1")->pixmap().isNull());
    click(box);
  });
}

TEST_F(AboutTest, CreditsGrowTheBox) {
  const int formHeight = forms::twipsToPixels(4785, Qt::Vertical);
  const int frameHeight = forms::twipsToPixels(4590, Qt::Vertical);
  for (bool show : {false, true}) {
    SCOPED_TRACE(show ? "credits shown" : "credits hidden");
    auto about = place(QStringLiteral(R"({"SpecialThanks": "Thanks to everyone who tried the early builds and said so.",
                                         "ShowSpecialThanks": %1})")
                           .arg(show ? "true" : "false")
                           .toUtf8());
    showAbout(*about, [&](QDialog& box) {
      auto* credits = box.findChild<QLabel*>("lblSpecial");
      auto* frame = box.findChild<QWidget*>("fraMainFrame");
      EXPECT_EQ(credits->isVisible(), show);
      const int extra = show ? credits->height() : 0;
      if (show) {
        EXPECT_GT(extra, 0);
        // kCreditsTop plus the grown height must stay inside the grown frame.
        EXPECT_LE(credits->geometry().bottom(), frame->height()) << "the credits fit in the frame";
      }
      // With the credits hidden, extra is 0 and the heights are exactly 4785 and 4590 twips
      // converted to pixels.
      EXPECT_EQ(box.height(), formHeight + extra);
      EXPECT_EQ(frame->height(), frameHeight + extra);
      click(box);
    });
  }
}

TEST_F(AboutTest, Defaults) {
  auto about = place();
  EXPECT_EQ(about->get(about::kAppName).toString(), "Tallowby");
  EXPECT_EQ(about->get(about::kVersion).toString(), PLAQUETON3_VERSION);
  EXPECT_EQ(about->get(about::kHiddenMenuPass).toString(), "");
  EXPECT_EQ(about->get(about::kSpecialThanks).toString(), "");
  EXPECT_FALSE(about->get(about::kShowSpecialThanks).toBool());
  EXPECT_NE(com::Picture::from(about->get(about::kLogo)), nullptr) << "the control's own logo";
  EXPECT_EQ(com::Picture::from(about->get(about::kSplash_Logo)), nullptr);
  // Every value equals its default, so the saved bag holds no names at all.
  EXPECT_TRUE(about->saveProperties().names().isEmpty());
  EXPECT_EQ(about->control()->extent(), QSize(540, 540));
}

TEST_F(AboutTest, PropertiesRoundTripThroughTheForm) {
  auto about = place();
  about->let(about::kAppName, "Skiffway");
  about->let(about::kHiddenMenuPass, about::kSuitePassword);
  about->let(about::kShowSpecialThanks, true);
  const com::PropertyBag saved = about->saveProperties();
  // Loads a second control from the first control's saved JSON.
  auto again = place(saved.toJson());
  EXPECT_EQ(again->get(about::kAppName).toString(), "Skiffway");
  EXPECT_EQ(again->get(about::kHiddenMenuPass).toString(), "QRWZTK");
  EXPECT_TRUE(again->get(about::kShowSpecialThanks).toBool());
}

TEST_F(AboutTest, SplashShowsAndUnloads) {
  auto about = place(R"({"AppName": "Calendar", "Version": "3.0.8"})");
  about->call(about::kShowSplash);
  QWidget* splash = visibleTopLevel("frmSplash");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->findChild<QLabel*>("lblProductName")->text(), "Calendar");
  EXPECT_EQ(splash->findChild<QLabel*>("lblVersion")->text(), "Version 3.0.8");
  EXPECT_FALSE(splash->findChild<QLabel*>("Image1")->pixmap().isNull());
  about->call(about::kHideSplash);
  EXPECT_EQ(visibleTopLevel("frmSplash"), nullptr);
  // Unloading a splash that is already hidden must not fail.
  about->call(about::kHideSplash);  // nothing left to unload
}

TEST_F(AboutTest, UnattendedRunTakesThePasswordFromTheScript) {
  const struct {
    const char* name;
    std::optional<QString> answer;
    bool raised;
  } rows[] = {{"right", QStringLiteral("QRWZTK"), true},
              {"wrong", QStringLiteral("qrwztk"), false},
              {"no answer left", std::nullopt, false}};
  // The third row queues no answer; the input box is still asked once, and HiddenMenu is not
  // raised.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    hiddenMenu_ = false;
    forms::ScriptedInteraction script;
    if (row.answer) script.answerText(*row.answer);
    auto about = place(R"({"AppName": "Ferrystow", "HiddenMenuPass": "QRWZTK"})");
    // No driver is set up here, so this call must return without showing a modal box.
    about->call(about::kShowAbout);
    EXPECT_EQ(hiddenMenu_, row.raised);
    ASSERT_EQ(script.asked().size(), 1u);
    // The title is "About" followed by AppName, as built in askPasswordUnattended.
    EXPECT_EQ(script.asked()[0].title, "About Ferrystow");
  }
}

TEST_F(AboutTest, PropertyPageReadsBackAndApplies) {
  auto about = place(R"({"AppName": "Glimmerby"})");
  std::unique_ptr<QWidget> page(about->control()->createPropertyPage(nullptr));
  ASSERT_NE(page, nullptr);
  auto* name = page->findChild<QLineEdit*>("txtAppName");
  auto* pass = page->findChild<QLineEdit*>("txtHiddenMenuPass");
  auto* show = page->findChild<QCheckBox*>("chkShowSpecialThanks");
  ASSERT_TRUE(name && pass && show && page->findChild<QLineEdit*>("txtVersion") &&
              page->findChild<QWidget*>("txtSpecialThanks"));
  EXPECT_EQ(name->text(), "Glimmerby");
  // A page that has just been filled is not marked as changed.
  EXPECT_FALSE(page->property("changed").toBool());
  pass->setText("QRWZTK");
  show->setChecked(true);
  EXPECT_TRUE(page->property("changed").toBool());
  // apply is invoked by name through the meta-object system; afterwards the control holds the new
  // values and the page is no longer marked changed.
  ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "apply"));
  EXPECT_EQ(about->get(about::kHiddenMenuPass).toString(), "QRWZTK");
  EXPECT_TRUE(about->get(about::kShowSpecialThanks).toBool());
  EXPECT_FALSE(page->property("changed").toBool());
}

}  // namespace
