#pragma once
// The web browsing control: a page view with the members and events the suite's browser windows
// use. Events are signals named after them and arrive on the GUI thread.
//
// QtWebEngine reports no frame-level navigations, so NavigateComplete2 fires once per top-level
// navigation (when its load ends, or when the address changes within the page), followed by
// DocumentComplete for loads.
#include <QString>
#include <QWidget>
#include <functional>

class QWebEngineDownloadRequest;
class QWebEngineView;

namespace web {

// Navigate's flags.
enum BrowserNavConstants : int {
  navOpenInNewWindow = 1,
  navNoHistory = 2,        // accepted; the page still enters the history
  navNoReadFromCache = 4,
  navNoWriteToCache = 8,   // accepted; the page may still be cached
};

class WebBrowser : public QWidget {
  Q_OBJECT
 public:
  explicit WebBrowser(QWidget* parent = nullptr);
  ~WebBrowser() override;

  // Goes to `url`, completed as a person would type it ("example.org" is http://example.org/).
  // A target of "", "_self", "_top" or "_parent" is this view; "_blank" or navOpenInNewWindow asks
  // for a new window (NewWindow); another name is the frame of that name, else a new window.
  void Navigate(const QString& url, int flags = 0, const QString& targetFrameName = {});
  void GoBack();
  void GoForward();
  void GoSearch();
  void Refresh();
  void Stop();

  QString LocationName() const;  // the page's title, or its address when it has none
  QString LocationURL() const;   // the normalised address of the top-level page
  bool Busy() const { return busy_; }

  // Size in twips.
  int Width() const;
  int Height() const;
  void setWidth(int twips);
  void setHeight(int twips);

  // The address Navigate would go to for `text`.
  static QString completeAddress(const QString& text);

  // The page GoSearch opens.
  static QString searchPage();
  static void setSearchPage(const QString& address);

  // Where a download goes: the full path to save to, or "" to cancel. Without a handler a download
  // is cancelled. The outcome is reported through StatusTextChange.
  using DownloadTarget = std::function<QString(const QString& suggestedFileName)>;
  void setDownloadTarget(DownloadTarget target) { downloadTarget_ = std::move(target); }

  QWebEngineView* view() const { return view_; }

 signals:
  void StatusTextChange(const QString& text);
  void ProgressChange(int progress, int progressMax);
  void TitleChange(const QString& text);
  void NavigateComplete2(const QString& url);
  void DocumentComplete(const QString& url);
  // A link, a script or Navigate asked for `url` in a window of its own. Without a receiver the
  // page opens in this view.
  void NewWindow(const QString& url);

 private:
  void loadStarted();
  void loadFinished(bool ok);
  void urlChanged();
  void openElsewhere(const QString& url);
  void download(QWebEngineDownloadRequest* request);

  QWebEngineView* view_;
  DownloadTarget downloadTarget_;
  bool busy_ = false;
  bool loadRunning_ = false;
  bool stopped_ = false;
  bool downloadStarted_ = false;  // the running navigation turned into a download
};

}  // namespace web
