/*
 * Sets up the Wharfling window tests on a temporary root holding a remote folder to serve and a
 * local folder for the window, with a recording tray backend and the registry hives closed. A test
 * then fills the remote folder, starts an FTP server over it and drives the window that form()
 * creates on first use. Each helper that clicks waits in idle() until the window is no longer
 * busy, and the reading helpers return the tree keys or the sorted list texts. TearDown drops the
 * window first, then the server, then the tray backend and the hives.
 */
#include "programs/wharfling/tests/WharflingFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "platform/foldertree/FileListBox.h"
#include "platform/foldertree/FolderTree.h"
#include "platform/forms/App.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "platform/registry/Registry.h"

void WharflingTest::SetUp() {
  TempRootTest::SetUp();
  // Hives are closed here and in TearDown so that no open hive spans two tests.
  winreg::closeHives();
  forms::App::registerInfo({QStringLiteral("Wharfling"), QStringLiteral("Tallowby Wharfling"),
                            QStringLiteral("Wharfling"), 3, 1, 0});
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls({}, &why)) << why.toStdString();
  tray_ = std::make_shared<shell::RecordingNotifyIconBackend>();
  shell::setNotifyIconBackend(tray_);
  // path() is given a child name and the two characters "/x" are cut off, leaving the folder's own
  // path; for example, root/remote/x gives root/remote.
  remote_ = path(QStringLiteral("remote/x")).chopped(2);
  local_ = path(QStringLiteral("local/x")).chopped(2);
}

void WharflingTest::TearDown() {
  // The window goes before the server, tray backend and hives it was using.
  form_.reset();
  if (ftp_) ftp_->stop();
  ftp_.reset();
  shell::setNotifyIconBackend(nullptr);
  winreg::closeHives();
  TempRootTest::TearDown();
}

void WharflingTest::makeRemote(const QStringList& paths) {
  for (const QString& p : paths) {
    // A trailing slash makes a folder. Otherwise a file is made after its parent folders, holding
    // "content of " plus the path, so "pub/a.txt" holds "content of pub/a.txt\n".
    if (p.endsWith(u'/')) {
      QDir().mkpath(remote_ + u'/' + p);
    } else {
      QDir().mkpath(QFileInfo(remote_ + u'/' + p).absolutePath());
      QFile f(remote_ + u'/' + p);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("content of " + p.toUtf8() + "\n");
    }
  }
}

void WharflingTest::startPyftpdlib(const char* python) {
  QString why;
  ftp_ = inet::testing::FtpTestServer::startPyftpdlib(remote_, {.python = QString::fromUtf8(python)}, &why);
  ASSERT_TRUE(ftp_) << why.toStdString();
}

void WharflingTest::startVsftpd() {
  QString why;
  ftp_ = inet::testing::FtpTestServer::startVsftpd(remote_, &why);
  ASSERT_TRUE(ftp_) << why.toStdString();
}

wharfling::frmMain& WharflingTest::form() {
  // Created on first use, so a test can build the remote folder and start a server before the
  // window exists. Its folder box is pointed at local_.
  if (!form_) {
    form_ = std::make_unique<wharfling::frmMain>();
    form_->Dir1->chooseFolder(local_);
  }
  return *form_;
}

// The port is 0 when no server has been started.
QString WharflingTest::server() const { return QStringLiteral("127.0.0.1:%1").arg(ftp_ ? ftp_->port() : 0); }

void WharflingTest::logOn(const QString& user, const QString& password) {
  form().txtServer->setText(server());
  form().txtUser->setText(user);
  form().txtPassword->setText(password);
  form().cmdCon_Click();
  idle();
}

void WharflingTest::idle() {
  // Polls for up to 60 seconds while processing events. A failure ends only this helper, with the
  // message shown.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !form().busy(); }, 60000)) << "the window stayed busy";
}

QStringList WharflingTest::treeKeys() {
  QStringList keys;
  for (int i = 1; i <= form().TreeView1->count(); ++i) keys << forms::KeyedTreeView::key(form().TreeView1->node(i));
  return keys;
}

QStringList WharflingTest::listTexts() {
  QStringList texts;
  for (int i = 0; i < form().ListView1->count(); ++i) texts << form().ListView1->QListWidget::item(i)->text();
  // Sorted so that comparisons do not depend on the order in which the list was filled.
  texts.sort();
  return texts;
}

QString WharflingTest::selectedTreeKey() { return forms::KeyedTreeView::key(form().TreeView1->selectedNode()); }

void WharflingTest::selectListItem(const QString& text) {
  const auto found = form().ListView1->findItems(text, Qt::MatchExactly);
  // Exactly one item must carry the text, or the helper stops without selecting anything.
  ASSERT_EQ(1, found.size()) << text.toStdString();
  form().ListView1->setCurrentItem(found.front());
}

QString WharflingTest::setting(const QString& name) {
  // Returns "<missing>" when the value is absent.
  return winreg::readString(winreg::HKEY_CURRENT_USER, QStringLiteral("Software\\Tallowby\\Wharfling"), name,
                            QStringLiteral("<missing>"));
}
