/*
 * Starts one local HTTP server for the whole test run. A gtest global environment writes the test
 * pages into a temporary folder, launches a Python script that serves that folder, reads the port
 * the script prints, and kills the process at the end. url(), typed() and folder() read g_server,
 * so they work only between the environment's SetUp and TearDown. waitUntil() keeps the Qt event
 * loop running while it polls a condition, so page loads can progress during the wait.
 */
#include "programs/skiffway/tests/PageServer.h"

#include <sys/prctl.h>

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pages {
namespace {

// Created in SetUp and deleted in TearDown through g_server. port stays 0 until the script has
// printed its port.
struct Server {
  QTemporaryDir dir;
  QProcess process;
  int port = 0;
};
Server* g_server = nullptr;

void write(const QString& name, const QByteArray& data) {
  QFile f(g_server->dir.filePath(name));
  // ASSERT in a void helper returns only from this helper. A failed open therefore leaves the page
  // out without stopping SetUp.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

class PageServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    g_server = new Server;
    ASSERT_TRUE(g_server->dir.isValid());
    write("a.html", "<html><head><title>Page A</title></head><body><a id=l href='b.html'>to b</a></body></html>");
    write("b.html", "<html><head><title>Page B</title></head><body>B</body></html>");
    write("home.html", "<html><head><title>Home</title></head><body>Home</body></html>");
    write("untitled.html", "<html><body>no title</body></html>");
    write("frames.html",
          "<html><head><title>Frames</title></head><frameset cols='50%,50%'>"
          "<frame name=left src='a.html'><frame name=right src='b.html'></frameset></html>");
    write("popup.html",
          "<html><head><title>Popup</title></head><body><a id=l href='b.html' target='_blank'>new</a></body></html>");
    write("file.bin", QByteArray(4096, 'x'));
    // PR_SET_PDEATHSIG kills the server when the test process dies, so a crashed run leaves no
    // server behind.
    g_server->process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    g_server->process.start(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-u"), QStringLiteral(PAGE_SERVER), g_server->dir.path()});
    ASSERT_TRUE(g_server->process.waitForStarted(10000));
    while (!g_server->process.canReadLine()) ASSERT_TRUE(g_server->process.waitForReadyRead(10000));
    g_server->port = g_server->process.readLine().trimmed().toInt();
    ASSERT_GT(g_server->port, 0);
  }
  void TearDown() override {
    g_server->process.kill();
    g_server->process.waitForFinished(5000);
    delete g_server;
    g_server = nullptr;
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new PageServerEnvironment);

}  // namespace

QString typed(const QString& path) {
  return QStringLiteral("127.0.0.1:%1").arg(g_server->port) + (path.isEmpty() ? QString() : u'/' + path);
}
QString url(const QString& path) { return QStringLiteral("http://127.0.0.1:%1/").arg(g_server->port) + path; }
QString folder() { return g_server->dir.path(); }

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  // A condition that already holds returns at once, without entering the event loop.
  if (condition()) return true;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer elapsed;
  elapsed.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (condition() || elapsed.hasExpired(timeoutMs)) loop.quit();
  });
  // The condition is checked every 2 ms. The last condition() call, not the timeout, decides the
  // return value.
  poll.start(2);
  loop.exec();
  return condition();
}

}  // namespace pages
