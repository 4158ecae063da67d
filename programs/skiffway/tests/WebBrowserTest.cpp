// The web browsing control on its own, against pages from the local server.
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "platform/web/WebBrowser.h"
#include "programs/skiffway/tests/PageServer.h"

namespace {

using web::WebBrowser;

TEST(WebBrowserAddress, CompletesWhatAPersonTypes) {
  struct Row {
    const char* name;
    QString typed;
    QString expected;
  };
  const Row rows[] = {
      {"no scheme", "example.org", "http://example.org"},
      {"scheme kept", "https://example.org/a?b=c", "https://example.org/a?b=c"},
      {"blanks around", "  http://example.org/x  ", "http://example.org/x"},
      {"empty", "", "about:blank"},
      {"only blanks", "   ", "about:blank"},
      {"local file", "/tmp/page.html", "file:///tmp/page.html"},
      {"about page", "about:blank", "about:blank"},
  };
  for (const Row& row : rows) {
    // Labels any failed expectation with the row's name, so a failure inside the loop says which
    // row it came from.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WebBrowser::completeAddress(row.typed), row.expected);
  }
}

// Each test gets a new browser, sized and shown in SetUp, so no navigation carries over from
// another test.
class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    browser_.resize(640, 480);
    browser_.show();
  }
  // Navigates and waits for the load's DocumentComplete.
  void go(const QString& address, int flags = 0, const QString& target = {}) {
    // The spy is made before Navigate so that a DocumentComplete sent during the call itself is
    // still counted. ASSERT_TRUE below returns from go only, and the calling test goes on.
    QSignalSpy done(&browser_, &WebBrowser::DocumentComplete);
    browser_.Navigate(address, flags, target);
    ASSERT_TRUE(done.wait(15000)) << address.toStdString();
  }

  WebBrowser browser_;
};

TEST_F(WebBrowserTest, NavigateReportsTheNormalisedAddressAndItsEventsInOrder) {
  // The lambdas record signals in the order they arrive, so the checks below can compare both the
  // order and the addresses each signal carried.
  QStringList events;
  QList<std::pair<int, int>> progress;
  QObject::connect(&browser_, &WebBrowser::NavigateComplete2, [&](const QString& url) { events << "NC2 " + url; });
  QObject::connect(&browser_, &WebBrowser::DocumentComplete, [&](const QString& url) { events << "DC " + url; });
  QObject::connect(&browser_, &WebBrowser::TitleChange, [&](const QString& text) { events << "title " + text; });
  QObject::connect(&browser_, &WebBrowser::ProgressChange, [&](int p, int max) { progress.append({p, max}); });
  QString status;
  QObject::connect(&browser_, &WebBrowser::StatusTextChange, [&](const QString& text) { status = text; });

  // Typed without scheme or the server's trailing "/": the control reports the normalised address.
  browser_.Navigate(pages::typed(QStringLiteral("a.html")));
  // Busy is already true when Navigate returns, before the engine has sent any signal.
  EXPECT_TRUE(browser_.Busy());  // at once, before the engine starts
  // Waits for the first DocumentComplete rather than using go, because the event log must cover
  // the whole load from its start.
  ASSERT_TRUE(pages::waitUntil([&] { return events.filter("DC ").size() == 1; }, 15000));
  const QString url = pages::url(QStringLiteral("a.html"));
  EXPECT_EQ(browser_.LocationURL(), url);
  EXPECT_EQ(browser_.LocationName(), "Page A");
  EXPECT_FALSE(browser_.Busy());
  // Exactly one NavigateComplete2 arrives, it carries the normalised address rather than the typed
  // one, and it comes before the DocumentComplete for that address.
  EXPECT_EQ(events.filter("NC2 "), QStringList{"NC2 " + url});
  EXPECT_LT(events.indexOf("NC2 " + url), events.indexOf("DC " + url));
  EXPECT_TRUE(events.contains("title Page A"));
  ASSERT_FALSE(progress.isEmpty());
  // The last progress pair of a load is (-1, 100). The status text ends as "Done".
  EXPECT_EQ(progress.back(), std::make_pair(-1, 100));  // the end of a load
  EXPECT_EQ(status, "Done");

  // The server's root, typed without its trailing "/", also resolves to the normalised root
  // address.
  go(pages::typed());
  EXPECT_EQ(browser_.LocationURL(), pages::url());
}

// The frames inside the page also load, but only one NavigateComplete2 is sent, and the reported
// location stays the frameset page's address.
TEST_F(WebBrowserTest, AFramedPageCompletesOnce) {
  QSignalSpy navigated(&browser_, &WebBrowser::NavigateComplete2);
  go(pages::url(QStringLiteral("frames.html")));
  EXPECT_EQ(navigated.count(), 1);
  EXPECT_EQ(browser_.LocationURL(), pages::url(QStringLiteral("frames.html")));
}

TEST_F(WebBrowserTest, UntitledPageIsNamedByItsAddressAndAMissingPageFailsPlainly) {
  go(pages::url(QStringLiteral("untitled.html")));
  // With no title, the name is some part of the page's address rather than empty.
  EXPECT_FALSE(browser_.LocationName().isEmpty());
  EXPECT_TRUE(pages::url(QStringLiteral("untitled.html")).contains(browser_.LocationName()))
      << browser_.LocationName().toStdString();

  QString status;
  QObject::connect(&browser_, &WebBrowser::StatusTextChange, [&](const QString& text) { status = text; });
  // Connecting to port 1 on the loopback address is expected to fail. go still returns because
  // DocumentComplete arrives for the failed load, and the status names the address exactly as it
  // was given.
  go(QStringLiteral("http://127.0.0.1:1/refused.html"));
  EXPECT_EQ(status, "Cannot open http://127.0.0.1:1/refused.html");
  EXPECT_FALSE(browser_.Busy());
}

// There are two ways to ask for a new window: the navOpenInNewWindow flag, and the "_blank"
// target. Each is handed to the host as a NewWindow signal and loads nothing in this view.
TEST_F(WebBrowserTest, NewWindowRequestsReachTheHost) {
  QSignalSpy asked(&browser_, &WebBrowser::NewWindow);
  go(pages::url(QStringLiteral("a.html")));
  browser_.Navigate(pages::url(QStringLiteral("b.html")), web::navOpenInNewWindow);
  browser_.Navigate(pages::url(QStringLiteral("home.html")), 0, QStringLiteral("_blank"));
  ASSERT_TRUE(pages::waitUntil([&] { return asked.count() == 2; }, 5000));
  // asked[i][0] is the first argument of the i-th NewWindow, which is the requested address.
  EXPECT_EQ(asked[0][0].toString(), pages::url(QStringLiteral("b.html")));
  EXPECT_EQ(asked[1][0].toString(), pages::url(QStringLiteral("home.html")));
  // Neither went anywhere in this view.
  EXPECT_EQ(browser_.LocationURL(), pages::url(QStringLiteral("a.html")));
  // Neither request leaves the control busy.
  EXPECT_FALSE(browser_.Busy());
}

// A target naming a frame of the current page loads into that frame and leaves the top address
// unchanged. A name with no frame behind it turns into a NewWindow request.
TEST_F(WebBrowserTest, ANamedTargetIsThatFrameOrElseANewWindow) {
  QSignalSpy asked(&browser_, &WebBrowser::NewWindow);
  go(pages::url(QStringLiteral("frames.html")));
  QString leftFrame;
  // runJavaScript answers asynchronously through the callback, so the wait below runs the script
  // again on each poll until the frame's address matches.
  const auto readLeftFrame = [&] {
    browser_.view()->page()->runJavaScript(QStringLiteral("window.frames['left'].location.href"),
                                           [&](const QVariant& v) { leftFrame = v.toString(); });
  };
  browser_.Navigate(pages::url(QStringLiteral("home.html")), 0, QStringLiteral("left"));
  ASSERT_TRUE(pages::waitUntil([&] {
    readLeftFrame();
    return leftFrame == pages::url(QStringLiteral("home.html"));
  })) << leftFrame.toStdString();
  EXPECT_EQ(browser_.LocationURL(), pages::url(QStringLiteral("frames.html")));

  browser_.Navigate(pages::url(QStringLiteral("b.html")), 0, QStringLiteral("nosuchframe"));
  ASSERT_TRUE(pages::waitUntil([&] { return asked.count() == 1; }));
  EXPECT_EQ(asked[0][0].toString(), pages::url(QStringLiteral("b.html")));
}

// With no download target set, a download is cancelled. Once a target callback is set, the
// callback receives the suggested file name and the file is saved at the returned path. In both
// cases the page shown stays the same.
TEST_F(WebBrowserTest, DownloadsGoWhereTheHostSaysOrNowhere) {
  QTemporaryDir saved;
  QString status;
  QObject::connect(&browser_, &WebBrowser::StatusTextChange, [&](const QString& text) { status = text; });
  go(pages::url(QStringLiteral("a.html")));

  // No download target has been set yet, so the expected status starts with "Download cancelled".
  browser_.Navigate(pages::url(QStringLiteral("file.bin")));
  ASSERT_TRUE(pages::waitUntil([&] { return status.startsWith("Download cancelled"); }, 15000))
      << status.toStdString();

  const QString target = saved.filePath(QStringLiteral("kept.bin"));
  browser_.setDownloadTarget([&](const QString& suggested) {
    EXPECT_EQ(suggested, "file.bin");
    return target;
  });
  browser_.Navigate(pages::url(QStringLiteral("file.bin")));
  ASSERT_TRUE(pages::waitUntil([&] { return status.startsWith("Download complete"); }, 15000))
      << status.toStdString();
  // The status is checked only after Busy clears, so no later status from the end of the load can
  // have replaced "Download complete".
  ASSERT_TRUE(pages::waitUntil([&] { return !browser_.Busy(); }));
  EXPECT_EQ(status, "Download complete: " + target);  // not a failed page load
  // The served file is 4096 bytes, so the saved size shows the whole body was written.
  EXPECT_EQ(QFileInfo(target).size(), 4096);
  // The page the person was on stays.
  EXPECT_EQ(browser_.LocationURL(), pages::url(QStringLiteral("a.html")));
}

}  // namespace
