/*
 * Wraps a QWebEngineView in a plain widget and turns the page's signals into the control's events
 * and its Busy state. Navigate, GoBack, GoForward and Refresh set busy_ at once; loadStarted marks
 * a load as running and loadFinished clears both flags, then emits progress, status text,
 * NavigateComplete2 and DocumentComplete in that order. Page signals are taken up from the event
 * loop, and loadFinished checks after each emission that the widget still exists. Downloads come
 * from the profile, are filtered to this page and go where the DownloadTarget handler says; a
 * download that ends a navigation suppresses that load's own status line.
 */
#include "platform/web/WebBrowser.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/forms/Runtime.h"
#include "platform/forms/VbError.h"

namespace web {
namespace {

// A function-local static, so the search page is one value shared by every WebBrowser;
// setSearchPage writes through the returned reference.
QString& searchAddress() {
  static QString address = QStringLiteral("https://duckduckgo.com/");
  return address;
}

// A JavaScript string literal of `text`.
QString jsString(const QString& text) {
  // A compact one-element JSON array of the text loses its first and last byte, the brackets: for
  // a"b the array ["a\"b"] leaves the quoted, escaped string "a\"b".
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void checkExtent(int twips) {
  // Zero twips is accepted; only a negative extent raises error 380.
  if (twips < 0) throw forms::VbError(380, shell::errorSource(), QStringLiteral("Invalid property value"));
}

}  // namespace

WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this)) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(view_);
  // The engine's signals are taken up from the event loop, not inside the engine's own emission:
  // a handler that lets events run may close the window and free the page under it.
  QWebEnginePage* page = view_->page();
  const auto queued = Qt::QueuedConnection;
  connect(page, &QWebEnginePage::loadStarted, this, &WebBrowser::loadStarted, queued);
  connect(page, &QWebEnginePage::loadFinished, this, &WebBrowser::loadFinished, queued);
  connect(page, &QWebEnginePage::loadProgress, this, [this](int progress) { emit ProgressChange(progress, 100); }, queued);
  connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) { emit TitleChange(title); }, queued);
  connect(page, &QWebEnginePage::urlChanged, this, &WebBrowser::urlChanged, queued);
  connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) { emit StatusTextChange(url); }, queued);
  // Connected directly, unlike the others: the status text is built while the signal runs and only
  // its emission is posted, and only a starting load produces it.
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus) return;
    const QString text = QStringLiteral("Opening page %1...").arg(info.url().toString());
    QMetaObject::invokeMethod(this, [this, text] { emit StatusTextChange(text); }, Qt::QueuedConnection);
  });
  // Only the requested address is kept; openElsewhere runs later from the event loop.
  connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
    const QString url = request.requestedUrl().toString();
    QMetaObject::invokeMethod(this, [this, url] { openElsewhere(url); }, Qt::QueuedConnection);
  });
  // Downloads are announced by the profile, which may serve other pages too, so download() first
  // checks the requesting page.
  connect(page->profile(), &QWebEngineProfile::downloadRequested, this, &WebBrowser::download);
}

WebBrowser::~WebBrowser() = default;

QString WebBrowser::completeAddress(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("about:blank");
  // fromUserInput completes a bare host into a full URL; when that gives nothing valid, the
  // trimmed text is loaded as typed.
  const QUrl url = QUrl::fromUserInput(trimmed);
  return url.isValid() ? url.toString() : trimmed;
}

QString WebBrowser::searchPage() { return searchAddress(); }
void WebBrowser::setSearchPage(const QString& address) { searchAddress() = address; }

void WebBrowser::Navigate(const QString& url, int flags, const QString& targetFrameName) {
  const QString address = completeAddress(url);
  // Lowercased so "_Blank" or "_SELF" are recognised; window.open still receives the caller's
  // original spelling.
  const QString target = targetFrameName.trimmed().toLower();
  if ((flags & navOpenInNewWindow) || target == QLatin1String("_blank")) {
    openElsewhere(address);
    return;
  }
  if (!target.isEmpty() && target != QLatin1String("_self") && target != QLatin1String("_top") &&
      target != QLatin1String("_parent")) {
    // The page finds its frame of that name, or asks for a new window when it has none.
    view_->page()->runJavaScript(QStringLiteral("window.open(%1, %2);").arg(jsString(address), jsString(targetFrameName)));
    return;
  }
  // Busy from the call on, not from the moment the engine starts: a timer looking at once sees it.
  busy_ = true;
  // Clearing stopped_ lets a failure of this load be reported; Stop sets it so a stopped load ends
  // with Done.
  stopped_ = false;
  // Only navNoReadFromCache changes the request; navNoHistory and navNoWriteToCache leave it a
  // plain load.
  if (flags & navNoReadFromCache) {
    QWebEngineHttpRequest request{QUrl(address)};
    request.setHeader("Cache-Control", "no-cache");
    view_->load(request);
  } else {
    view_->load(QUrl(address));
  }
}

void WebBrowser::GoBack() {
  // With no earlier history entry nothing happens and Busy keeps its value.
  if (!view_->history()->canGoBack()) return;
  busy_ = true;
  view_->back();
}

void WebBrowser::GoForward() {
  if (!view_->history()->canGoForward()) return;
  busy_ = true;
  view_->forward();
}

void WebBrowser::GoSearch() { Navigate(searchPage()); }

void WebBrowser::Refresh() {
  busy_ = true;
  stopped_ = false;
  view_->reload();
}

void WebBrowser::Stop() {
  stopped_ = true;
  view_->stop();
  // A stop before the engine started anything ends no load: nothing else would clear Busy.
  if (!loadRunning_) busy_ = false;
}

QString WebBrowser::LocationName() const {
  const QString title = view_->title();
  return title.isEmpty() ? LocationURL() : title;
}

QString WebBrowser::LocationURL() const { return view_->url().toString(); }

// The widget's pixel size converted to twips, the height through the vertical conversion.
int WebBrowser::Width() const { return int(forms::pixelsToTwips(width())); }
int WebBrowser::Height() const { return int(forms::pixelsToTwips(height(), Qt::Vertical)); }

void WebBrowser::setWidth(int twips) {
  checkExtent(twips);
  // Only the width changes; the current height is kept.
  resize(forms::twipsToPixels(twips), height());
}

void WebBrowser::setHeight(int twips) {
  checkExtent(twips);
  resize(width(), forms::twipsToPixels(twips, Qt::Vertical));
}

// Runs from the event loop, after Navigate has already set busy_; loadRunning_ tells Stop that a
// finishing load will clear Busy.
void WebBrowser::loadStarted() {
  loadRunning_ = true;
  busy_ = true;
}

void WebBrowser::loadFinished(bool ok) {
  loadRunning_ = false;
  busy_ = false;
  const QString url = LocationURL();
  // Any receiver may delete this widget; the guard is checked after every emission so no member is
  // touched afterwards.
  QPointer<WebBrowser> self(this);
  emit ProgressChange(-1, 100);  // the end of a load, as the progress events report it
  if (!self) return;
  // A download ends its navigation unloaded; the download reports its own outcome.
  if (!downloadStarted_)
    emit StatusTextChange(ok || stopped_ ? QStringLiteral("Done") : QStringLiteral("Cannot open %1").arg(url));
  // Cleared whether or not it was set, so the next navigation reports its status again.
  downloadStarted_ = false;
  if (!self) return;
  emit NavigateComplete2(url);
  if (!self) return;
  emit DocumentComplete(url);
}

// During a load busy_ is set, so that load's address change is reported by loadFinished instead.
void WebBrowser::urlChanged() {
  // A move within the page (an anchor, the page's own script) loads nothing: it completes here.
  if (!loadRunning_ && !busy_) emit NavigateComplete2(LocationURL());
}

void WebBrowser::openElsewhere(const QString& url) {
  // NewWindow goes out only when something is connected; otherwise the address loads here with no
  // flags and no target, which cannot lead back to openElsewhere.
  if (isSignalConnected(QMetaMethod::fromSignal(&WebBrowser::NewWindow)))
    emit NewWindow(url);
  else
    Navigate(url);
}

void WebBrowser::download(QWebEngineDownloadRequest* request) {
  // The profile's downloads include those of other pages; only this view's page is handled.
  if (request->page() != view_->page()) return;
  // True only while a navigation is running or pending, so loadFinished for that navigation skips
  // Done or Cannot open; a download started on an idle page leaves it false.
  downloadStarted_ = loadRunning_ || busy_;
  // No handler, or a handler returning an empty path, cancels the download.
  const QString target = downloadTarget_ ? downloadTarget_(request->downloadFileName()) : QString();
  if (target.isEmpty()) {
    request->cancel();
    emit StatusTextChange(QStringLiteral("Download cancelled: %1").arg(request->downloadFileName()));
    return;
  }
  const QFileInfo where(target);
  // The chosen path is split into the directory and file name the request takes.
  request->setDownloadDirectory(where.absolutePath());
  request->setDownloadFileName(where.fileName());
  // isFinishedChanged may fire more than once; only the change to finished produces a line,
  // completed or failed.
  connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, request, target] {
    if (!request->isFinished()) return;
    if (request->state() == QWebEngineDownloadRequest::DownloadCompleted)
      emit StatusTextChange(QStringLiteral("Download complete: %1").arg(target));
    else
      emit StatusTextChange(QStringLiteral("Download failed: %1 (%2)").arg(target, request->interruptReasonString()));
  });
  // Accepted only after the directory and name are set.
  request->accept();
}

}  // namespace web
