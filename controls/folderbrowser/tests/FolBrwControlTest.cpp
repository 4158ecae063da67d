/*
 * Checks the folder browser control as a host would use it: each control is created by ProgID on a
 * form, and its members are called by dispatch id. Each case registers the suite's control library
 * in a fresh temporary root first. A scripted interaction answers the folder prompts, so each case
 * can check both the returned text and what was asked. The last case checks the window-handle
 * mapping that Browse relies on to find its owner.
 */
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "controls/folderbrowser/FolBrwClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/forms/WindowHandle.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

// The scripted seam, also noting which window the folder dialog was to belong to.
class OwnerNotingScript : public forms::ScriptedInteraction {
 public:
  // Records the owner before answering, so the cases can check which window each dialog belonged
  // to.
  std::optional<QString> browseForFolder(QWidget* owner, const QString& title) override {
    owners.push_back(owner);
    return ScriptedInteraction::browseForFolder(owner, title);
  }
  std::vector<QWidget*> owners;
};

class FolBrwTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Registry hives are closed before registration and again after each case, keeping the cases
    // apart.
    winreg::closeHives();
    QString why;
    // Registration must succeed before anything else runs; on failure the reason text is shown.
    ASSERT_TRUE(testsupport::registerSuiteControls({folbrw::kLibraryFile}, &why)) << why.toStdString();
  }
  void TearDown() override {
    winreg::closeHives();
    TempRootTest::TearDown();
  }

  // Loads properties from JSON; the default "{}" leaves every property at its default.
  std::unique_ptr<com::HostedControl> place(const QByteArray& json = "{}") {
    return std::make_unique<com::HostedControl>(folbrw::kProgId, &form_, com::PropertyBag::fromJson(json));
  }
  // Passes the title and owner positionally, as a late-bound client would.
  com::Variant browse(com::HostedControl& folbrw, com::Variant title, int32_t owner) {
    return folbrw.call(folbrw::kBrowse, {std::move(title), owner});
  }

  QWidget form_;
  OwnerNotingScript script_;
};

// Answers are used in the order queued: the first call has no title and gets the Title property,
// and the second keeps its own title.
TEST_F(FolBrwTest, DefaultTitleIsTheTitleProperty) {
  auto folbrw = place(R"({"Title": "Choose the folder to back up"})");
  script_.answerFolder("/srv/data");
  script_.answerFolder("/srv/other");
  EXPECT_EQ(browse(*folbrw, com::Variant::missing(), forms::hWnd(&form_)).toString(), "/srv/data");
  EXPECT_EQ(browse(*folbrw, "Where to?", forms::hWnd(&form_)).toString(), "/srv/other");
  ASSERT_EQ(script_.asked().size(), 2u);
  EXPECT_EQ(script_.asked()[0].kind, forms::PromptKind::Folder);
  EXPECT_EQ(script_.asked()[0].title, "Choose the folder to back up");
  EXPECT_EQ(script_.asked()[1].title, "Where to?");
  EXPECT_EQ(script_.owners, (std::vector<QWidget*>{&form_, &form_}));
}

TEST_F(FolBrwTest, CancelGivesEmpty) {
  auto folbrw = place();
  script_.cancel();
  // With an empty Title, a cancel still counts as one question asked and returns empty text.
  EXPECT_EQ(browse(*folbrw, "|", forms::hWnd(&form_)).toString(), "");
  EXPECT_EQ(script_.asked().size(), 1u);
}

TEST_F(FolBrwTest, DisabledAsksNothing) {
  auto folbrw = place(R"({"Enabled": false})");
  EXPECT_EQ(browse(*folbrw, "|", forms::hWnd(&form_)).toString(), "");
  EXPECT_EQ(browse(*folbrw, "|", 0).toString(), "") << "disabled comes before the owner check";
  EXPECT_TRUE(script_.asked().empty());
}

TEST_F(FolBrwTest, NoOwnerIsAnErrorAndAsksNothing) {
  auto folbrw = place();
  try {
    browse(*folbrw, "|", 0);
    FAIL() << "no error";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number, folbrw::kErrInvalidOwner);
    EXPECT_EQ(e.number, static_cast<int32_t>(0x80040001u));
    EXPECT_EQ(e.description, "Invalid owner form hWnd");
  }
  try {
    // With no arguments the owner defaults to 0, so the dispatch defaults alone lead to the owner
    // error.
    folbrw->call(folbrw::kBrowse);  // both arguments left out
    FAIL() << "no error";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number, folbrw::kErrInvalidOwner);
  }
  EXPECT_TRUE(script_.asked().empty());
}

TEST_F(FolBrwTest, SpecialFolders) {
  auto folbrw = place();
  // WINDOWS resolves under the temporary root of the case.
  EXPECT_EQ(folbrw->call(folbrw::kGetSpecialFolderPath, {folbrw::WINDOWS}).toString(), root() + "/windows");
  // A folder with no file-system path gives empty text, not an error.
  EXPECT_EQ(folbrw->call(folbrw::kGetSpecialFolderPath, {0x11}).toString(), "") << "My Computer has no path";
}

TEST_F(FolBrwTest, TempPathAndTempFiles) {
  auto folbrw = place();
  const QString temp = folbrw->call(folbrw::kGetTempPath).toString();
  // The trailing slash matters for the folder comparison below.
  EXPECT_TRUE(temp.endsWith('/'));
  EXPECT_TRUE(QFileInfo(temp).isDir());

  const QString first = folbrw->call(folbrw::kMakeTempFile).toString();
  const QString second = folbrw->call(folbrw::kMakeTempFile).toString();
  EXPECT_NE(first, second);
  for (const QString& file : {first, second}) {
    SCOPED_TRACE(file.toStdString());
    const QFileInfo info(file);
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 0);
    EXPECT_TRUE(info.isAbsolute());
    // Each file sits directly in the temporary folder: its folder plus "/" equals the temporary
    // path.
    EXPECT_EQ(info.absolutePath() + '/', temp);
    EXPECT_TRUE(info.fileName().startsWith("api"));
  }
}

TEST_F(FolBrwTest, PersistedProperties) {
  auto folbrw = place();
  EXPECT_TRUE(folbrw->get(folbrw::kEnabled).toBool());
  EXPECT_EQ(folbrw->get(folbrw::kTitle).toString(), "");
  // A control left at its defaults saves no entries at all.
  EXPECT_TRUE(folbrw->saveProperties().names().isEmpty());
  folbrw->let(folbrw::kEnabled, false);
  folbrw->let(folbrw::kTitle, "Pick one");
  // Reloading from the saved JSON shows both changed properties surviving a round trip, and the
  // extent stays fixed.
  auto again = place(folbrw->saveProperties().toJson());
  EXPECT_FALSE(again->get(folbrw::kEnabled).toBool());
  EXPECT_EQ(again->get(folbrw::kTitle).toString(), "Pick one");
  EXPECT_EQ(again->control()->extent(), QSize(540, 540));
}

TEST_F(FolBrwTest, PropertyPageEditsTheTitle) {
  auto folbrw = place(R"({"Title": "Old"})");
  // The page has no parent and is owned by the unique_ptr, so it is freed when the case ends.
  std::unique_ptr<QWidget> page(folbrw->control()->createPropertyPage(nullptr));
  auto* title = page->findChild<QLineEdit*>("txtTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Old");
  title->setText("New");
  // Editing only marks the page changed; the control's Title stays "Old" until apply runs.
  EXPECT_TRUE(page->property("changed").toBool());
  ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "apply"));
  EXPECT_EQ(folbrw->get(folbrw::kTitle).toString(), "New");
}

// 0 and null map to each other, a child control maps to its top-level window, and handles are
// stable and never reused. A destroyed window's handle maps to nothing.
TEST(WindowHandle, NamesTopLevelWindows) {
  EXPECT_EQ(forms::hWnd(nullptr), 0);
  EXPECT_EQ(forms::windowFromHandle(0), nullptr);
  QWidget first;
  auto* child = new QPushButton(&first);
  auto second = std::make_unique<QWidget>();
  const int32_t a = forms::hWnd(&first);
  const int32_t b = forms::hWnd(second.get());
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(forms::hWnd(child), a) << "a control names its form";
  EXPECT_EQ(forms::hWnd(&first), a) << "asked again, the same number";
  EXPECT_EQ(forms::windowFromHandle(a), &first);
  EXPECT_EQ(forms::windowFromHandle(b), second.get());
  second.reset();
  EXPECT_EQ(forms::windowFromHandle(b), nullptr) << "a closed form's handle names nothing";
  QWidget third;
  EXPECT_NE(forms::hWnd(&third), b) << "numbers are not reused";
  EXPECT_EQ(forms::windowFromHandle(12345), nullptr);
}

}  // namespace
