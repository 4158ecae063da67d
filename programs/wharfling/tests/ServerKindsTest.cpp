// The log-on against the servers people have: Windows servers with DOS listings, trees whose
// links loop back, servers that refuse, never answer or drop the data connection, and names the
// listing must not cut. Each gives a full tree or a clear message.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/foldertree/FileListBox.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/tests/WharflingFixture.h"

using inet::testing::FtpTestServer;

namespace {

QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

}  // namespace

TEST_F(WharflingTest, DosListingsGiveTheWholeTree) {
  makeRemote({"Folder A/inner.txt", "Folder A/ctFiles/one two.txt", "top file.txt"});
  startPyftpdlib(FtpTestServer::kDosListing);
  logOn();
  EXPECT_EQ(sorted({key(""), key("/Folder A"), key("/Folder A/ctFiles")}), sorted(treeKeys()));
  EXPECT_EQ(key("/Folder A/ctFiles"), selectedTreeKey());
  EXPECT_EQ(QStringList({"one two.txt"}), listTexts());
  selectListItem("one two.txt");
  form().cmdGet_Click();
  idle();
  EXPECT_EQ("content of Folder A/ctFiles/one two.txt\n", testsupport::readFile(local_ + "/one two.txt"));
  EXPECT_TRUE(script_.asked().empty());
}

// Links back to the folder itself and to its parent are listed as folders: the load shows them
// and stops there, with the server's ids (MLSD) or, without them, by the repeated listing (LIST).
TEST_F(WharflingTest, LinksThatLoopBackEndTheLoad) {
  struct Row {
    const char* name;
    const char* python;
  } const rows[] = {
      {"MLSD with unique ids", ""},
      {"DOS listing without ids", FtpTestServer::kDosListing},
  };
  makeRemote({"pub/readme.txt", "pub/deep/er/file.txt"});
  ASSERT_TRUE(QFile::link(".", remote_ + "/pub/mirror"));
  ASSERT_TRUE(QFile::link("..", remote_ + "/pub/up"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    form_.reset();
    startPyftpdlib(row.python);
    logOn();
    ASSERT_TRUE(form().connected());
    EXPECT_EQ(sorted({key(""), key("/pub"), key("/pub/deep"), key("/pub/deep/er"), key("/pub/mirror"),
                      key("/pub/up")}),
              sorted(treeKeys()));
    EXPECT_TRUE(script_.asked().empty());
    // The links still lead where the server says.
    form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub/mirror")));
    form().TreeView1_Click();
    idle();
    EXPECT_EQ(QStringList({"readme.txt"}), listTexts());
  }
}

TEST_F(WharflingTest, ABigTreeIsCutAtTheFolderLimitAndSaysSo) {
  makeRemote({"a/1/", "a/2/", "b/3/", "c/"});
  startPyftpdlib();
  form().setFolderLimit(3);
  logOn();
  EXPECT_EQ(4, form().TreeView1->count()) << "the root and three folders";
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_EQ("The remote tree is incomplete: it was cut at 3 folders.", script_.asked()[0].text);
  EXPECT_FALSE(form().busy());
}

TEST_F(WharflingTest, FailuresSayWhatFailedAndTheServersReply) {
  struct Row {
    const char* name;
    std::function<void()> act;
    QString message;  // the start of the one message shown
    const char* reply;  // the server's reply in it, or nullptr for none
    bool loggedOn;      // false: the log-on failed and the tree holds the root alone
  };
  const Row rows[] = {
      {"refused password", [this] { logOn("user", "wrong"); },
       "Logging on to %1 failed: the server refused the user name or password.", "530", false},
      {"nobody listening",
       [this] {
         ftp_->stop();
         logOn();
       },
       "Logging on to %1 failed: the server cannot be reached.", nullptr, false},
      {"a server that never answers",
       [this] {
         ASSERT_TRUE(inet::InternetSetOption(form().session(), inet::INTERNET_OPTION_RECEIVE_TIMEOUT, 500));
         ftp_->pause();
         logOn();
         ftp_->resume();
       },
       "Logging on to %1 failed: the server did not answer in time.", nullptr, false},
      {"a name too long for the local disk",
       [this] {
         logOn();
         const QString name = QString(300, u'n');
         form().ListView1->add(key("/pub/") + name, name);
         selectListItem(name);
         form().cmdGet_Click();
         idle();
       },
       "Downloading nnnn", nullptr, true},  // the local disk refuses before the server is asked
  };
  makeRemote({"pub/a.txt"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    form_.reset();
    const size_t before = script_.asked().size();
    startPyftpdlib();
    row.act();
    ASSERT_EQ(before + 1, script_.asked().size());
    const auto shown = script_.asked().back();
    EXPECT_TRUE(shown.text.startsWith(QString(row.message).replace("%1", server()))) << shown.text.toStdString();
    EXPECT_EQ(row.reply != nullptr, shown.text.contains("The server's last reply: ")) << shown.text.toStdString();
    if (row.reply) {
      EXPECT_TRUE(shown.text.contains(QStringLiteral("reply: ") + row.reply)) << shown.text.toStdString();
    }
    EXPECT_EQ("Tallowby Wharfling", shown.title);
    EXPECT_EQ("", form().lblStat->text());
    EXPECT_EQ(row.loggedOn, form().connected());
    if (!row.loggedOn) {
      EXPECT_EQ(QStringList({key("")}), treeKeys());
    }
  }
  EXPECT_TRUE(QDir(local_).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WharflingTest, ADroppedDataConnectionLeavesNoFileAndSaysSo) {
  makeRemote({"pub/ctFiles/"});
  QFile big(remote_ + "/pub/ctFiles/big.bin");
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray(300000, 'b'));
  big.close();
  startPyftpdlib(FtpTestServer::kDroppingDataConnection);
  logOn();
  selectListItem("big.bin");
  form().cmdGet_Click();
  idle();
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_TRUE(script_.asked()[0].text.startsWith("Downloading big.bin failed: the connection to the server was lost."))
      << script_.asked()[0].text.toStdString();
  EXPECT_TRUE(QDir(local_).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no partial file";
}

// A name holding CR is listed whole, and refused like the other unsafe names: no file named by
// its first part is fetched or written.
TEST_F(WharflingTest, ANameWithALineBreakIsRefused) {
  makeRemote({"pub/ctFiles/cr"});
  QFile cr(remote_ + "/pub/ctFiles/cr\rname.txt");
  ASSERT_TRUE(cr.open(QIODevice::WriteOnly));
  cr.close();
  startPyftpdlib();
  logOn();
  EXPECT_EQ(QStringList({"cr", "cr\rname.txt"}), listTexts());
  selectListItem("cr\rname.txt");
  form().cmdGet_Click();
  idle();
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_EQ("The remote name \"cr\rname.txt\" is not a plain file name; it was not downloaded.",
            script_.asked()[0].text);
  EXPECT_TRUE(QDir(local_).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// While the window waits for a server it paints, shows that it is busy and takes no other
// command; closing it stops the work at once.
TEST_F(WharflingTest, TheWindowStaysResponsiveAndRefusesCommandsWhileBusy) {
  makeRemote({"pub/a.txt", "other/"});
  startPyftpdlib();
  logOn();
  ASSERT_TRUE(inet::InternetSetOption(form().session(), inet::INTERNET_OPTION_RECEIVE_TIMEOUT, 100000));
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub")));
  form().TreeView1_Click();
  idle();
  selectListItem("a.txt");
  form().File1->refresh();

  // The server stops answering: the next listing waits.
  ftp_->pause();
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/other")));
  form().TreeView1_Click();
  ASSERT_TRUE(form().busy());
  EXPECT_EQ("Listing Files", form().lblStat->text());
  EXPECT_EQ(Qt::BusyCursor, form().cursor().shape());
  for (QWidget* command : {static_cast<QWidget*>(form().cmdCon), static_cast<QWidget*>(form().txtServer),
                           static_cast<QWidget*>(form().cmdDisconnect), static_cast<QWidget*>(form().cmdGet),
                           static_cast<QWidget*>(form().cmdPut), static_cast<QWidget*>(form().TreeView1),
                           static_cast<QWidget*>(form().ListView1)})
    EXPECT_FALSE(command->isEnabled()) << command->metaObject()->className();
  // The event loop runs: a timer fires while the listing waits.
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
  EXPECT_TRUE(form().busy());
  // Commands are refused, not queued behind the listing.
  form().cmdPut_Click();
  form().cmdGet_Click();
  form().cmdCon_Click();
  form().cmdDisconnect_Click();
  EXPECT_TRUE(script_.asked().empty());
  EXPECT_TRUE(form().connected());

  // Closing the window cancels the listing (long before its timeout) and shows nothing.
  QElapsedTimer clock;
  clock.start();
  form().close();
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_FALSE(form().busy());
  EXPECT_TRUE(script_.asked().empty());
  ftp_->resume();
}

TEST_F(WharflingTest, ClosingTheWindowDuringALogOnStopsIt) {
  makeRemote({"pub/"});
  startPyftpdlib();
  ASSERT_TRUE(inet::InternetSetOption(form().session(), inet::INTERNET_OPTION_RECEIVE_TIMEOUT, 100000));
  ftp_->pause();
  form().txtServer->setText(server());
  form().txtUser->setText("user");
  form().txtPassword->setText("secret");
  form().cmdCon_Click();
  ASSERT_TRUE(form().busy());
  EXPECT_EQ("Connecting", form().lblStat->text());
  QElapsedTimer clock;
  clock.start();
  form().close();
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_FALSE(form().busy());
  EXPECT_FALSE(form().connected());
  EXPECT_TRUE(script_.asked().empty());
  ftp_->resume();
}
