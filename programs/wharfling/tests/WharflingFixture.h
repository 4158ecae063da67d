#pragma once
// A Wharfling main window on a test root, with its registry control registered, a recording tray,
// scripted prompts, and a real FTP server on 127.0.0.1 serving a folder of the test.
#include <QStringList>
#include <memory>

#include "platform/forms/ScriptedInteraction.h"
#include "platform/inet/tests/FtpTestServer.h"
#include "platform/shell/RecordingNotifyIconBackend.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/wharfling/forms/frmMain.h"

class WharflingTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Files and folders under the served folder ("a/b/" makes a folder).
  void makeRemote(const QStringList& paths);
  void startPyftpdlib(const char* python = "");  // python: see FtpTestServer::PyftpdlibOptions
  void startVsftpd();  // serves the same folder anonymously (give folders over with handOver first)

  wharfling::frmMain& form();
  // Waits until the window's FTP work (log-on, listing, transfer) is done.
  void idle();
  // Fills the boxes, clicks Connect and waits for the log-on to end.
  void logOn(const QString& user = QStringLiteral("user"), const QString& password = QStringLiteral("secret"));
  QString server() const;  // the text of the server box: "127.0.0.1:port"
  QString key(const QString& remotePath) const { return server() + remotePath; }

  QStringList treeKeys();
  QStringList listTexts();
  QString selectedTreeKey();
  void selectListItem(const QString& text);
  QString setting(const QString& name);

  QString remote_;  // the served folder
  QString local_;   // the local folder the window's file list shows
  forms::ScriptedInteraction script_;
  std::shared_ptr<shell::RecordingNotifyIconBackend> tray_;
  std::unique_ptr<inet::testing::FtpTestServer> ftp_;
  std::unique_ptr<wharfling::frmMain> form_;
};
