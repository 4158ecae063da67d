// Download and upload against a real server on 127.0.0.1.
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "platform/foldertree/FileListBox.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/tests/WharflingFixture.h"

namespace {

// Writes the bytes exactly as given, so NUL and CR bytes survive. If the open fails, the assertion
// returns from this helper only and the test goes on.
void writeBytes(const QString& file, const QByteArray& data) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

}  // namespace

TEST_F(WharflingTest, DownloadReplacesAnExistingLocalFile) {
  makeRemote({"pub/ctFiles/report.txt"});
  // The old local file is longer than the new content, so the equality check below also proves the
  // file was truncated and not overwritten in place with a leftover tail.
  writeBytes(local_ + "/report.txt", "old and longer than the new content\n");
  startPyftpdlib();
  // Log-on selects pub/ctFiles and lists it, so report.txt can be selected without a tree click.
  logOn();
  selectListItem("report.txt");
  form().cmdGet_Click();
  idle();
  EXPECT_EQ("content of pub/ctFiles/report.txt\n", testsupport::readFile(local_ + "/report.txt"));
  EXPECT_TRUE(script_.asked().empty());
  EXPECT_EQ(1, form().File1->findItems("report.txt", Qt::MatchExactly).size()) << "the file list was refreshed";
}

TEST_F(WharflingTest, BinaryIsByteExactAndAsciiConvertsLineEnds) {
  makeRemote({"pub/"});
  // Written directly so that the served file holds CR LF pairs.
  writeBytes(remote_ + "/pub/lines.txt", "one\r\ntwo\r\n");
  startPyftpdlib();
  logOn();
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub")));
  form().TreeView1_Click();
  idle();
  // Binary is the default, so the first download must keep the CR LF pairs untouched.
  EXPECT_EQ(inet::FTP_TRANSFER_TYPE_BINARY, form().transferType());
  selectListItem("lines.txt");
  form().cmdGet_Click();
  idle();
  EXPECT_EQ("one\r\ntwo\r\n", testsupport::readFile(local_ + "/lines.txt"));

  form().optAscii->click();
  EXPECT_EQ(inet::FTP_TRANSFER_TYPE_ASCII, form().transferType());
  selectListItem("lines.txt");
  form().cmdGet_Click();
  idle();
  // After switching to ASCII, the same download arrives with bare LF line ends.
  EXPECT_EQ("one\ntwo\n", testsupport::readFile(local_ + "/lines.txt"));
}

TEST_F(WharflingTest, UploadGoesIntoTheSelectedFolderTwoLevelsDown) {
  makeRemote({"docs/", "pub/docs/"});
  // The explicit length of 5 is needed because the literal holds a NUL, which would otherwise end
  // the data at the first byte.
  writeBytes(local_ + "/up load.bin", QByteArray("\x00\x01\r\n\xff", 5));
  startPyftpdlib();
  logOn();
  form().File1->refresh();
  ASSERT_TRUE(form().File1->setFileName("up load.bin"));
  // A top-level docs folder with the same name exists, so this checks that the upload follows the
  // full path /pub/docs.
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub/docs")));
  form().cmdPut_Click();
  idle();
  EXPECT_EQ(QByteArray("\x00\x01\r\n\xff", 5), testsupport::readFile(remote_ + "/pub/docs/up load.bin"));
  EXPECT_FALSE(QFile::exists(remote_ + "/docs/up load.bin"));
  EXPECT_EQ(QStringList({"up load.bin"}), listTexts()) << "the folder is listed again";
  EXPECT_TRUE(script_.asked().empty());
}

TEST_F(WharflingTest, RefusalsOfTransfers) {
  makeRemote({"pub/a.txt"});
  startPyftpdlib();
  // Not connected.
  form().cmdGet_Click();
  idle();
  form().cmdPut_Click();  // says nothing
  idle();
  logOn();
  form().ListView1->clearSelection();
  form().ListView1->setCurrentItem(nullptr);
  form().cmdGet_Click();
  idle();
  form().TreeView1->setSelectedNode(nullptr);
  form().cmdPut_Click();
  idle();
  // Node 1 is the root; selecting it satisfies the folder check so that the next refusal concerns
  // the missing local file.
  form().TreeView1->setSelectedNode(form().TreeView1->node(1));
  form().File1->setCurrentRow(-1);
  form().cmdPut_Click();
  idle();
  form().ListView1_DblClick();
  idle();
  QStringList texts;
  for (const auto& p : script_.asked()) texts << p.text;
  EXPECT_EQ(QStringList({"Not in session", "Please select the item to GET!", "Please select a remote directory to PUT to!",
                         "Please select a local file to put", "no Selection to enumerate"}),
            texts);
}

TEST_F(WharflingTest, ARemoteNameThatLeavesTheLocalFolderIsNotDownloaded) {
  makeRemote({"pub/a.txt"});
  startPyftpdlib();
  logOn();
  for (const QString& name : {QStringLiteral("../escape.txt"), QStringLiteral(".."), QStringLiteral("sub/x.txt")}) {
    SCOPED_TRACE(name.toStdString());
    const size_t before = script_.asked().size();
    // Each name is added to the list by hand because the server would not list it.
    form().ListView1->add(key("/pub/") + name, name);
    selectListItem(name);
    form().ListView1_DblClick();
    idle();
    ASSERT_EQ(before + 1, script_.asked().size());
    EXPECT_TRUE(script_.asked().back().text.contains("not a plain file name"));
  }
  EXPECT_FALSE(QFile::exists(root() + "/escape.txt"));
  // Checks that nothing at all was written in the local folder.
  EXPECT_TRUE(QDir(local_).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}
