// Browser windows inside the running program: the address history, the toolbar, the busy caption
// and the layout, against pages from the local server.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/forms/KeyedStatusBar.h"
#include "platform/forms/Runtime.h"
#include "platform/web/WebBrowser.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/tests/PageServer.h"
#include "programs/skiffway/tests/SkiffwayFixture.h"

namespace {

using skiffway::frmBrowser;

// Extends the program fixture with a start on one loaded page and with the two addresses most
// tests move between.
class BrowserWindowTest : public SkiffwayFixture {
 protected:
  // The program started on `page`, loaded.
  frmBrowser* openOn(const QString& page) {
    // The address is given as the command line, so the start procedure opens one window on it.
    start({pages::url(page)});
    const auto open = windows();
    EXPECT_EQ(open.size(), 1u);
    // EXPECT lets the test continue, so a missing window returns null for the caller's ASSERT_TRUE
    // to stop on.
    if (open.empty()) return nullptr;
    EXPECT_TRUE(loaded(open[0], pages::url(page)));
    return open[0];
  }
  // These are full addresses as the page reports them, so they compare equal to History() entries
  // and LocationURL().
  static QString a() { return pages::url(QStringLiteral("a.html")); }
  static QString b() { return pages::url(QStringLiteral("b.html")); }
};

TEST_F(BrowserWindowTest, HistoryHoldsEachAddressOnceNewestFirst) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->History(), QStringList{a()});
  EXPECT_EQ(window->windowTitle(), "Page A");
  EXPECT_EQ(window->StatusText(), "Done");
  EXPECT_EQ(window->sbar1->panel(QStringLiteral("Status"))->toolTip(), "Done");

  // The spy starts after the first page has loaded, so it counts only the navigation that typing b
  // causes.
  QSignalSpy navigated(window->brwWeb, &web::WebBrowser::NavigateComplete2);
  typeAddress(window, b());
  ASSERT_TRUE(loaded(window, b()));
  EXPECT_EQ(navigated.count(), 1);  // Enter navigates once
  EXPECT_EQ(window->History(), (QStringList{b(), a()}));
  EXPECT_EQ(window->cmbAdr->currentText(), b());

  // Revisiting a moves it to the front: {b, a} becomes {a, b}, with no second entry for a.
  typeAddress(window, a());
  ASSERT_TRUE(loaded(window, a()));
  EXPECT_EQ(window->History(), (QStringList{a(), b()}));

  // Typed without scheme and trailing "/": only the address the page reports enters the list.
  typeAddress(window, pages::typed());
  // The typed text has no scheme. The address that enters the list is the normalised pages::url(),
  // which gives three entries.
  ASSERT_TRUE(loaded(window, pages::url()));
  EXPECT_EQ(window->History(), (QStringList{pages::url(), a(), b()}));
}

// The frameset also loads a.html and b.html into its frames. Only the top-level address is added,
// and a.html from the start stays second without appearing again.
TEST_F(BrowserWindowTest, AFramedPageEntersTheHistoryOnce) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  const QString frames = pages::url(QStringLiteral("frames.html"));
  typeAddress(window, frames);
  ASSERT_TRUE(loaded(window, frames));
  EXPECT_EQ(window->History(), (QStringList{frames, a()}));
}

TEST_F(BrowserWindowTest, PickingAnEntryNavigatesOnceAndGoReloads) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  typeAddress(window, b());
  ASSERT_TRUE(loaded(window, b()));

  // The spies start after b has loaded, so their counts cover only the pick from the list.
  QSignalSpy navigated(window->brwWeb, &web::WebBrowser::NavigateComplete2);
  QSignalSpy completed(window->brwWeb, &web::WebBrowser::DocumentComplete);
  // The person opens the list and clicks the older entry.
  window->cmbAdr->showPopup();
  QAbstractItemView* list = window->cmbAdr->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // Row 1 is the older entry, a, because the list is newest first ({b, a}). The click lands on the
  // centre of that row in the popup.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  ASSERT_TRUE(completed.wait(15000));
  // The list update that followed started nothing more.
  EXPECT_FALSE(window->brwWeb->Busy());
  // One navigation shows that reordering the list, which puts a first, did not load the page a
  // second time.
  EXPECT_EQ(navigated.count(), 1);
  EXPECT_EQ(window->History(), (QStringList{a(), b()}));
  ASSERT_TRUE(loaded(window, a()));

  // "Go!" with the same text loads the page again.
  completed.clear();
  // Busy right after the click shows that the reload has started. The list stays {a, b} because a
  // is already first.
  QTest::mouseClick(window->cmdGo, Qt::LeftButton);
  EXPECT_TRUE(window->brwWeb->Busy());
  ASSERT_TRUE(completed.wait(15000));
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(window->History(), (QStringList{a(), b()}));
}

TEST_F(BrowserWindowTest, StopEndsTheBusyCaption) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  // The slow page keeps the load running long enough for the busy caption to appear.
  typeAddress(window, pages::url(QStringLiteral("slow")));
  ASSERT_TRUE(pages::waitUntil([&] { return window->windowTitle() == "Working..."; }, 5000));
  // Stop must end the caption timer at once and restore the location name as the title, before the
  // engine itself reports that it is idle.
  window->Button(QStringLiteral("Stop"))->trigger();
  EXPECT_FALSE(window->timTimer->isActive());
  EXPECT_NE(window->windowTitle(), "Working...");
  EXPECT_EQ(window->windowTitle(), window->brwWeb->LocationName());
  // The caption must not return to the busy text even once the engine goes idle later.
  ASSERT_TRUE(pages::waitUntil([&] { return !window->brwWeb->Busy(); }, 15000));
  EXPECT_NE(window->windowTitle(), "Working...");
}

TEST_F(BrowserWindowTest, BackForwardAndHomeFromTheToolbar) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  typeAddress(window, b());
  ASSERT_TRUE(loaded(window, b()));
  window->Button(QStringLiteral("Back"))->trigger();
  ASSERT_TRUE(loaded(window, a()));
  window->Button(QStringLiteral("Forward"))->trigger();
  ASSERT_TRUE(loaded(window, b()));
  // After Forward returns to b, Home puts home.html in front, giving {home, b, a}.
  window->Button(QStringLiteral("Home"))->trigger();
  ASSERT_TRUE(loaded(window, pages::url(QStringLiteral("home.html"))));
  EXPECT_EQ(window->windowTitle(), "Home");
  EXPECT_EQ(window->History(), (QStringList{pages::url(QStringLiteral("home.html")), b(), a()}));
}

TEST_F(BrowserWindowTest, ADownloadIsSavedWhereThePersonSays) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  const QString target = path(QStringLiteral("downloads/saved.bin"));
  // The scripted prompt answers the save dialog with this path, so the download is written there
  // with no person involved.
  script_->answerFile(target);
  typeAddress(window, pages::url(QStringLiteral("file.bin")));
  // The download finishes asynchronously, so the status is polled. On timeout the last status text
  // is printed.
  ASSERT_TRUE(pages::waitUntil([&] { return window->StatusText().startsWith("Download complete"); }))
      << window->StatusText().toStdString();
  // 4096 bytes is the size of file.bin as the page server writes it.
  EXPECT_EQ(QFileInfo(target).size(), 4096);
  ASSERT_EQ(script_->asked().size(), 1u);
  EXPECT_EQ(script_->asked()[0].kind, forms::PromptKind::Save);
  EXPECT_EQ(script_->asked()[0].title, "Save As");

  // Cancelled: nothing is saved and the status says so.
  script_->cancel();
  typeAddress(window, pages::url(QStringLiteral("file.bin")));
  ASSERT_TRUE(pages::waitUntil([&] { return window->StatusText().startsWith("Download cancelled"); }))
      << window->StatusText().toStdString();
  // A download does not change the page: the location stays a.html, where the window was before.
  EXPECT_EQ(window->brwWeb->LocationURL(), a());
}

TEST_F(BrowserWindowTest, AnEmptyStartAddressOpensTheHomePage) {
  const QString home = pages::url(QStringLiteral("home.html"));
  start();
  ASSERT_EQ(windows().size(), 1u);
  frmBrowser* window = windows()[0];
  // With no command line StartAdr is empty. History already holds the home page before the load
  // finishes, and still holds it once afterwards.
  EXPECT_EQ(window->StartAdr, "");
  EXPECT_EQ(window->History(), QStringList{home});
  ASSERT_TRUE(loaded(window, home));
  EXPECT_EQ(window->windowTitle(), "Home");
  EXPECT_EQ(window->History(), QStringList{home});
}

TEST_F(BrowserWindowTest, LayoutFollowsTheWindowAndKeepsTheLastValidAddressWidth) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  // Browser windows sit inside MDI frames, so resizing the frame resizes the window.
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_TRUE(frame);
  frame->resize(700, 500);
  // w is the window width in twips plus 120. Each expected position is w minus a fixed twip
  // offset; for example, the address box is w - 1450 twips wide.
  const int w = int(forms::pixelsToTwips(window->width())) + 120;
  // Layout follows the resize events, so the test waits for it and allows 1 pixel for twip
  // rounding.
  ASSERT_TRUE(pages::waitUntil([&] { return std::abs(window->cmbAdr->width() - forms::twipsToPixels(w - 1450)) <= 1; }, 2000));
  EXPECT_NEAR(window->cmdGo->x(), forms::twipsToPixels(w - 750), 1);
  EXPECT_NEAR(window->brwWeb->width(), forms::twipsToPixels(w - 125), 1);
  const int addressWidth = window->cmbAdr->width();

  // Too narrow for a positive width: the address box stays as it was, the rest still follows.
  window->resize(forms::twipsToPixels(1000), window->height());
  ASSERT_TRUE(pages::waitUntil([&] { return std::abs(window->cmdGo->x() - forms::twipsToPixels(1000 + 120 - 750)) <= 1; }, 2000));
  EXPECT_EQ(window->cmbAdr->width(), addressWidth);
  EXPECT_NEAR(window->cmdGo->x(), forms::twipsToPixels(1000 + 120 - 750), 1);
}

TEST_F(BrowserWindowTest, AWindowClosedWhileItsHandlerLetsEventsRunIsLeftAlone) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  // With Quit_en True, closing this last window does not end the program, so ends_ stays 0.
  setSetting(QStringLiteral("Quit_en"), QStringLiteral("True"));
  // QPointer becomes null once the window is deleted, so the test can check it after the close
  // without touching freed memory.
  QPointer<frmBrowser> alive(window);
  const int16_t before = skiffway::modMain::WindowCount();
  // The close arrives while the handler lets pending events run; the handler must stop there.
  QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  // The close is posted with a zero timer, so it runs only inside the event processing the
  // progress handler starts.
  QTimer::singleShot(0, frame, &QWidget::close);
  // Emitting directly runs the handler synchronously, so the queued close happens while the
  // handler is still on the stack.
  emit window->brwWeb->ProgressChange(50, 100);
  EXPECT_TRUE(!alive || alive->Unloaded());
  EXPECT_EQ(skiffway::modMain::WindowCount(), before - 1);
  // Deletion is deferred. Flushing the DeferredDelete events lets the test check that the window
  // is really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(ends_, 0);
}

TEST_F(BrowserWindowTest, ProgressValuesTheBarRejectsLeaveIt) {
  frmBrowser* window = openOn(QStringLiteral("a.html"));
  ASSERT_TRUE(window);
  struct Row {
    const char* name;
    int progress, max;
    int value, maximum;  // the bar afterwards
  };
  // The rows run in order on the same bar, so each expected value is what the earlier rows left.
  // After 30 of 200, a maximum of 0 is ignored but its progress of 10 is taken. Both -1 and 500
  // leave 10. A maximum of 8, below the bar's value of 10, keeps 200 while 5 is set.
  const Row rows[] = {
      {"valid", 30, 200, 30, 200},
      {"maximum 0", 10, 0, 10, 200},
      {"negative at the end", -1, 200, 10, 200},
      {"above the maximum", 500, 200, 10, 200},
      {"new maximum below the value keeps both", 5, 8, 5, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    emit window->brwWeb->ProgressChange(row.progress, row.max);
    EXPECT_EQ(window->pgbar->value(), row.value);
    EXPECT_EQ(window->pgbar->maximum(), row.maximum);
  }
}

}  // namespace
