/*
 * Checks the splash window against the running program's registered info: the version and
 * description labels, the fixed, centred, frameless layout, the optional status label and the
 * focus behaviour. runningProgram registers the info before each splash is shown, because
 * Form_Load reads it at load time. LoadedSplash unloads the splash and flushes deferred deletes,
 * so each check starts with no splash left over. The focus tests wait with qWaitFor because
 * activation arrives asynchronously through the window system.
 */
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"
#include "programs/common/frmSplash.h"

namespace {

using common::frmSplash;

void runningProgram(int major, int minor, int revision, const QString& description) {
  forms::App::registerInfo({QStringLiteral("Ferrystow"), QStringLiteral("Ferrystow"), description, major, minor, revision});
}

// Shows the splash for one check and unloads it again.
struct LoadedSplash {
  // showSplash has already shown the form and run Form_Load, so the labels are filled once the
  // constructor returns.
  explicit LoadedSplash(bool withStatusLabel = false) : form(frmSplash::showSplash(withStatusLabel)) {}
  ~LoadedSplash() {
    // form is a QPointer, so it reads null once the form has been deleted, and unload is then
    // skipped.
    if (form) form->unload();
    // Flushing deferred deletes destroys the form that unload scheduled, before the next row
    // registers new info.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QPointer<frmSplash> form;
};

TEST(Splash, VersionFromTheRunningProgram) {
  const struct {
    int major, minor, revision;
    const char* shown;
  } rows[] = {{3, 0, 8, "Version 3.0.8"}, {3, 1, 12, "Version 3.1.12"}, {10, 0, 0, "Version 10.0.0"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    runningProgram(row.major, row.minor, row.revision, "Ferrystow");
    LoadedSplash splash;
    EXPECT_EQ(splash.form->lblVersion->text(), row.shown);
  }
}

TEST(Splash, ProductLabelIsTheDescriptionAndTheBrandStays) {
  const struct {
    const char* description;
  } rows[] = {{"Rolodane"}, {""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.description);
    runningProgram(3, 0, 8, row.description);
    LoadedSplash splash;
    EXPECT_EQ(splash.form->lblProductName[1]->text(), row.description);
    EXPECT_EQ(splash.form->lblProductName[0]->text(), "Tallowby");
  }
}

TEST(Splash, FixedCentredWindowWithoutCaption) {
  runningProgram(3, 0, 8, "Calendar");
  LoadedSplash splash;
  frmSplash& form = *splash.form;
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.size(), QSize(forms::twipsToPixels(5025), forms::twipsToPixels(4875, Qt::Vertical)));
  // Equal minimum and maximum sizes show that the window was given a fixed size.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_TRUE(form.windowTitle().isEmpty());
  EXPECT_TRUE(form.fraMainFrame->title().isEmpty());
  EXPECT_FALSE(form.Image1->pixmap().isNull());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A Manhattan distance of at most 2 pixels allows for rounding when the window is centred.
  EXPECT_LE((form.frameGeometry().center() - screen.center()).manhattanLength(), 2);
  EXPECT_EQ(form.Label1, nullptr);
  // Each label's bottom-right corner, mapped into the form, must lie inside the form, so no label
  // box runs past its edge.
  for (QLabel* l : form.findChildren<QLabel*>())
    EXPECT_TRUE(form.rect().contains(l->mapTo(&form, l->rect().bottomRight()))) << l->objectName().toStdString();
}

TEST(Splash, EditorVariantHasAStatusLabel) {
  LoadedSplash splash(/*withStatusLabel=*/true);
  ASSERT_NE(splash.form->Label1, nullptr);
  splash.form->Label1->setText("Loading settings...");
  // The label counts as visible because it is a child of the shown frame.
  EXPECT_TRUE(splash.form->Label1->isVisible());
}

TEST(Splash, KeepsTheFocusUntilUnloadedThenTheMainWindowHasIt) {
  runningProgram(3, 0, 8, "Glimmerby");
  QPointer<frmSplash> splash = frmSplash::showSplash();
  ASSERT_TRUE(QTest::qWaitFor([&] { return splash->isActiveWindow(); }, 5000));

  QWidget main;
  main.setWindowTitle("frmMain");
  main.show();
  // The main window takes activation; the splash's ActivationChange handling is expected to pull
  // it back.
  main.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash->isActiveWindow(); }, 5000)) << "the splash takes it back";
  EXPECT_FALSE(main.isActiveWindow());

  splash->unload();
  // After unload the focus goes to main, the last other window that gained focus while the splash
  // was up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.isActiveWindow(); }, 5000));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull()) << "unloaded";
  // An extra event pass checks that nothing left behind by the splash takes the focus from main
  // again.
  forms::DoEvents();
  EXPECT_TRUE(main.isActiveWindow()) << "the main window keeps the focus";
}

TEST(Splash, AModalFormItOwnsStaysInFrontAndKeepsTheFocus) {
  runningProgram(3, 0, 8, "Rolodane");
  QPointer<frmSplash> splash = frmSplash::showSplash();
  ASSERT_TRUE(QTest::qWaitFor([&] { return splash->isActiveWindow(); }, 5000));

  // The first start's welcome form, shown modally over the splash.
  {
    // The dialog is parented to the splash, so Form_LostFocus sees it as the active modal widget
    // and does not take the focus back.
    QDialog welcome(splash);
    welcome.setWindowTitle("frmFirstRun");
    welcome.setModal(true);
    welcome.show();
    welcome.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return welcome.isActiveWindow(); }, 5000));
    forms::DoEvents();
    EXPECT_TRUE(welcome.isActiveWindow()) << "the splash leaves the focus to the form in front of it";
  }
  // The dialog was a stack object and, on leaving the scope above, removed itself from the
  // splash's children, so unloading the splash does not delete it a second time.
  splash->unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
