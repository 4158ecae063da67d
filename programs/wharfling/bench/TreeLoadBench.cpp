// Log-on tree load of the FTP client beside lftp's "find" on the same local server (300 folders
// with a few files each). Prints both times and their ratio. The window runs as installed: setup
// registers the suite's controls into the benchmark's own root first, so the form creates the
// real registry, about and tray controls. The time is the user's wait: from the click on Connect
// until the window is ready again (tree added, ctFiles step and status done).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/forms/KeyedTreeView.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/inet/tests/FtpTestServer.h"
#include "programs/wharfling/forms/frmMain.h"
#include "tools/setup/Setup.h"

namespace {

void makeTree(const QString& root) {
  for (int top = 0; top < 20; ++top)
    for (int sub = 0; sub < 15; ++sub) {
      const QString folder = QStringLiteral("%1/top%2/sub%3").arg(root).arg(top).arg(sub);
      QDir().mkpath(folder);
      for (int f = 0; f < 3; ++f) {
        QFile file(QStringLiteral("%1/file%2.txt").arg(folder).arg(f));
        if (file.open(QIODevice::WriteOnly)) file.write("x\n");
      }
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root;
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  const QString suite = qEnvironmentVariableIsEmpty("TALLOWBY_SUITE_DIR")
                            ? QStringLiteral(TALLOWBY_SUITE_DIR)
                            : qEnvironmentVariable("TALLOWBY_SUITE_DIR");
  const setup::Report installed = setup::install(suite);
  if (!installed.ok) {
    std::fprintf(stderr, "setup failed:\n%s\n", qPrintable(installed.lines.join(u'\n')));
    return 1;
  }
  const QString served = root.path() + QStringLiteral("/served");
  makeTree(served);
  QString why;
  auto server = inet::testing::FtpTestServer::startPyftpdlib(served, &why);
  if (!server) {
    std::fprintf(stderr, "no server: %s\n", qPrintable(why));
    return 1;
  }
  const QString address = QStringLiteral("127.0.0.1:%1").arg(server->port());
  forms::ScriptedInteraction script;

  wharfling::frmMain form;
  form.txtServer->setText(address);
  form.txtUser->setText(QStringLiteral("user"));
  form.txtPassword->setText(QStringLiteral("secret"));
  // Shown, as the user sees it: the tree is laid out and painted as it is added.
  form.show();
  QCoreApplication::processEvents();
  QElapsedTimer ours;
  ours.start();
  form.cmdCon_Click();
  while (form.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  QCoreApplication::processEvents();  // the last paint of the added tree
  const double oursMs = double(ours.nsecsElapsed()) / 1e6;
  const int nodes = form.TreeView1->count();
  QProcess lftp;
  QElapsedTimer peer;
  peer.start();
  lftp.start(QStringLiteral("lftp"),
             {QStringLiteral("-c"), QStringLiteral("set ftp:passive-mode on; open -u user,secret ftp://%1; find > /dev/null").arg(address)});
  if (!lftp.waitForFinished(600000) || lftp.exitCode() != 0) {
    std::fprintf(stderr, "lftp failed: %s\n", lftp.readAllStandardError().constData());
    return 1;
  }
  const double peerMs = double(peer.nsecsElapsed()) / 1e6;

  std::printf("tree load: %d nodes in %.1f ms; lftp find: %.1f ms; ratio %.2f (target <= 1.0)\n", nodes, oursMs,
              peerMs, oursMs / peerMs);
  // A time of a load that went wrong says nothing: it fails the run.
  if (nodes != 1 + 20 + 300) {
    std::fprintf(stderr, "expected 321 nodes\n");
    return 1;
  }
  if (!script.asked().empty()) {
    std::fprintf(stderr, "the window said: %s\n", qPrintable(script.asked().front().text));
    return 1;
  }
  return 0;
}
