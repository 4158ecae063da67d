// Loading a local page with 200 pictures: through a browser window of the program (the address
// box and "Go!", Navigate, the window's progress, status and history handlers) until its
// DocumentComplete, beside a bare QWebEngineView loading the same page until loadFinished; fails
// when a load times out or the ratio is above 1.2.
// Every run loads its own copy of the page and pictures, so neither side gets the other's cache.
#include <sys/prctl.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/forms/App.h"
#include "platform/testsupport/TempRoot.h"
#include "platform/web/WebApplication.h"
#include "platform/web/WebBrowser.h"
#include "programs/common/ProgramHooks.h"
#include "programs/skiffway/forms/frmBrowser.h"
#include "programs/skiffway/forms/frmMain.h"
#include "programs/skiffway/modMain.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::median;

constexpr int kPictures = 200;
constexpr int kRuns = 9;

void writePage(const QString& folder, int run) {
  QByteArray html = "<html><head><title>Pictures</title></head><body>";
  for (int i = 0; i < kPictures; ++i) html += QStringLiteral("<img src='img/%1.png?run=%2'>").arg(i).arg(run).toUtf8();
  html += "</body></html>";
  QFile f(QStringLiteral("%1/page%2.html").arg(folder).arg(run));
  f.open(QIODevice::WriteOnly);
  f.write(html);
}

// Runs the event loop until `done` or 30 s.
bool waitFor(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer elapsed;
  elapsed.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || elapsed.hasExpired(30000)) loop.quit();
  });
  poll.start(1);
  loop.exec();
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  web::prepareApplication();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir root;
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  QApplication app(argc, argv);
  QWebEngineProfile::defaultProfile()->setHttpCacheType(QWebEngineProfile::NoCache);
  // The window reads its settings through the registry control as it does for a person.
  QString why;
  if (!testsupport::registerSuiteControls({"keybarn3.ocx", "plaqueton3.ocx", "perchlet2.ocx", "foldwick3.ocx"}, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
  }

  QTemporaryDir site;
  QDir(site.path()).mkpath(QStringLiteral("img"));
  for (int i = 0; i < kPictures; ++i) {
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i * 360 / kPictures, 200, 220));
    picture.save(QStringLiteral("%1/img/%2.png").arg(site.path()).arg(i));
  }
  for (int run = 0; run < 2 * kRuns + 2; ++run) writePage(site.path(), run);

  QProcess server;
  server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-u"), QStringLiteral(PAGE_SERVER), site.path()});
  if (!server.waitForStarted(10000) || !server.waitForReadyRead(10000)) {
    std::fprintf(stderr, "the page server did not start\n");
    return 1;
  }
  const int port = server.readLine().trimmed().toInt();
  const auto page = [port](int run) { return QStringLiteral("http://127.0.0.1:%1/page%2.html").arg(port).arg(run); };

  // The program with one browser window, as a person starts it on a blank page.
  char blank[] = "about:blank";
  char exe[] = "Skiffway";
  char* programArgs[] = {exe, blank};
  forms::App::setCommandLine(2, programArgs);
  skiffway::frmMain* main = skiffway::modMain::Main();
  main->resize(1000, 800);
  skiffway::frmBrowser* window = main->Browsers().front();
  waitFor([&] { return !window->brwWeb->Busy(); });

  QWebEngineView bare;
  bare.resize(window->brwWeb->size());
  bare.show();
  bool bareDone = false;
  QObject::connect(&bare, &QWebEngineView::loadFinished, [&] { bareDone = true; });
  int completes = 0;
  QObject::connect(window->brwWeb, &web::WebBrowser::DocumentComplete, [&] { ++completes; });
  bool timedOut = false;  // a load that never ended is no measurement

  const auto throughWindow = [&](int run) {
    const int before = completes;
    QElapsedTimer t;
    t.start();
    window->cmbAdr->setEditText(page(run));
    window->cmdGo_Click();
    if (!waitFor([&] { return completes > before; })) {
      std::fprintf(stderr, "window load %d timed out\n", run);
      timedOut = true;
    }
    return t.nsecsElapsed() / 1e6;
  };
  const auto throughView = [&](int run) {
    bareDone = false;
    QElapsedTimer t;
    t.start();
    bare.load(QUrl(page(run)));
    if (!waitFor([&] { return bareDone; })) {
      std::fprintf(stderr, "view load %d timed out\n", run);
      timedOut = true;
    }
    return t.nsecsElapsed() / 1e6;
  };

  // One warm-up each, then alternating runs.
  throughWindow(0);
  throughView(1);
  std::vector<double> ours, theirs;
  for (int i = 0; i < kRuns; ++i) {
    ours.push_back(throughWindow(2 + 2 * i));
    theirs.push_back(throughView(3 + 2 * i));
  }
  const double a = median(ours);
  const double b = median(theirs);
  std::printf("page with %d pictures, median of %d loads\n", kPictures, kRuns);
  std::printf("  browser window (Navigate to DocumentComplete): %8.1f ms\n", a);
  std::printf("  bare QWebEngineView (load to loadFinished):    %8.1f ms\n", b);
  std::printf("  ratio: %.2f (target at most 1.20)\n", a / b);
  std::fflush(stdout);
  server.kill();
  server.waitForFinished(5000);
  common::SetEndHandler([](int) {});
  skiffway::modMain::Unload();
  return !timedOut && a / b <= 1.2 ? 0 : 1;
}
