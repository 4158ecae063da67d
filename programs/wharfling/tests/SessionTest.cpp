// Log-on, the remote tree and the file list against real servers on 127.0.0.1.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/modWinInet.h"
#include "programs/wharfling/tests/WharflingFixture.h"

using forms::KeyedTreeView;

namespace {

QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

}  // namespace

TEST_F(WharflingTest, LogOnLoadsTheWholeTreeAndSelectsTheFirstCtFilesInNodeOrder) {
  makeRemote({"top.txt", "pub/x/ctFiles/deep.txt", "pub/ctFiles/a.txt", "pub/ctFiles/b.zip", "pub/ctFiles/sub/",
              "empty/"});
  startPyftpdlib();
  logOn();

  EXPECT_TRUE(form().connected());
  EXPECT_EQ(sorted({key(""), key("/pub"), key("/pub/x"), key("/pub/x/ctFiles"), key("/pub/ctFiles"),
                    key("/pub/ctFiles/sub"), key("/empty")}),
            sorted(treeKeys()));
  // pub/ctFiles is added while pub is loaded, before pub/x is descended into.
  EXPECT_EQ(key("/pub/ctFiles"), selectedTreeKey());
  EXPECT_TRUE(form().TreeView1->node(key("/pub/ctFiles"))->isExpanded());
  EXPECT_FALSE(form().TreeView1->node(key("/pub/x"))->isExpanded()) << "the tree is collapsed below the root";
  EXPECT_TRUE(form().TreeView1->node(key("/pub"))->isExpanded()) << "scrolled into view";
  EXPECT_TRUE(form().TreeView1->node(1)->isExpanded());
  EXPECT_EQ("root", KeyedTreeView::imageKey(form().TreeView1->node(1)));
  EXPECT_EQ("dir_open", KeyedTreeView::expandedImageKey(form().TreeView1->node(key("/pub"))));
  // Files only, keyed by folder and name, with the entry's image.
  EXPECT_EQ(QStringList({"a.txt", "b.zip"}), listTexts());
  EXPECT_TRUE(form().ListView1->contains(key("/pub/ctFiles/a.txt")));
  EXPECT_EQ("", form().lblStat->text());
  EXPECT_TRUE(script_.asked().empty());

  // A click on another folder lists it.
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("")));
  form().TreeView1_Click();
  idle();
  EXPECT_EQ(QStringList({"top.txt"}), listTexts());
}

TEST_F(WharflingTest, AServerWithoutFoldersGivesTheRootAloneAndNoSelection) {
  makeRemote({"only.txt"});
  startPyftpdlib();
  logOn();
  EXPECT_EQ(QStringList({key("")}), treeKeys());
  EXPECT_EQ(nullptr, form().TreeView1->selectedNode());
  EXPECT_TRUE(listTexts().isEmpty());
}

TEST_F(WharflingTest, EmptyUserOrPasswordIsRefusedWithoutConnecting) {
  struct Row {
    const char* name;
    QString user, password, message;
  };
  const Row rows[] = {
      {"no user", "", "secret", "You must enter a User Name"},
      {"no password", "user", "", "You must enter a Password"},
      {"neither", "", "", "You must enter a User Name"},
  };
  makeRemote({"pub/"});
  startPyftpdlib();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t before = script_.asked().size();
    logOn(row.user, row.password);
    ASSERT_EQ(before + 1, script_.asked().size());
    const auto& prompt = script_.asked().back();
    EXPECT_EQ(row.message, prompt.text);
    EXPECT_EQ("Server Info", prompt.title);
    EXPECT_EQ(forms::vbInformation, prompt.style);
    EXPECT_FALSE(form().connected());
    EXPECT_EQ(0, form().TreeView1->count());
  }
  EXPECT_EQ(0, ftp_->logCount("USER"));
}

TEST_F(WharflingTest, ExtendedErrorsShowTheServerReplyExceptDuringTheTreeLoad) {
  makeRemote({"pub/gone.txt"});
  startPyftpdlib();
  logOn();
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub")));
  form().TreeView1_Click();
  idle();
  QFile::remove(remote_ + "/pub/gone.txt");
  selectListItem("gone.txt");
  form().cmdGet_Click();
  idle();
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_TRUE(script_.asked()[0].text.startsWith("FtpGetFile Extd Err: 550 ")) << script_.asked()[0].text.toStdString();
  EXPECT_EQ("Tallowby Wharfling", script_.asked()[0].title);
  EXPECT_FALSE(QFile::exists(local_ + "/gone.txt"));
  EXPECT_TRUE(QDir(local_).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no partial file";

  // The same error while the status line reads "Retriving Folders" is not shown.
  wharfling::modWinInet::SetStatus(form().lblStat, wharfling::kStatusRetrivingFolders);
  EXPECT_EQ("Retriving Folders", form().lblStat->text());
  form().ErrorOut(inet::ERROR_INTERNET_EXTENDED_ERROR, "FtpGetFile");
  EXPECT_EQ(1u, script_.asked().size());
  // Any other error outside the tree load says what failed, in plain words.
  wharfling::modWinInet::SetStatus(form().lblStat, wharfling::kStatusCleared);
  form().ErrorOut(inet::ERROR_INTERNET_CANNOT_CONNECT, "FtpGetFile");
  ASSERT_EQ(2u, script_.asked().size());
  EXPECT_EQ("FtpGetFile failed: the server cannot be reached.", script_.asked()[1].text);
}

TEST_F(WharflingTest, NamesWithBlanksAndUtf8) {
  makeRemote({QStringLiteral("my docs/grüße über.txt"), QStringLiteral("my docs/Ordner ä/")});
  startPyftpdlib();
  logOn();
  EXPECT_TRUE(treeKeys().contains(key(QStringLiteral("/my docs/Ordner ä"))));
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/my docs")));
  form().TreeView1_Click();
  idle();
  EXPECT_EQ(QStringList({QStringLiteral("grüße über.txt")}), listTexts());
  selectListItem(QStringLiteral("grüße über.txt"));
  form().cmdGet_Click();
  idle();
  EXPECT_EQ("content of my docs/grüße über.txt\n", testsupport::readFile(local_ + QStringLiteral("/grüße über.txt")));
  EXPECT_TRUE(script_.asked().empty());
}

TEST_F(WharflingTest, TheServerStoppedMidSessionSaysSo) {
  makeRemote({"pub/a.txt"});
  startPyftpdlib();
  logOn();
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub")));
  form().TreeView1_Click();
  idle();
  selectListItem("a.txt");
  ftp_->stop();
  form().cmdGet_Click();
  idle();
  EXPECT_FALSE(QFile::exists(local_ + "/a.txt"));
  form().TreeView1_Click();
  idle();
  EXPECT_TRUE(listTexts().isEmpty());
  // A lost server is no empty folder: each failed step says what failed.
  ASSERT_EQ(2u, script_.asked().size());
  EXPECT_EQ("Opening the folder /pub failed: the server cannot be reached.", script_.asked()[0].text);
  EXPECT_EQ("Opening the folder /pub failed: the server cannot be reached.", script_.asked()[1].text);
  EXPECT_EQ("", form().lblStat->text());
}

TEST_F(WharflingTest, AnonymousLogOnToVsftpdWithAReadOnlyFolder) {
  makeRemote({"pub/in/ctFiles/note.txt", "pub/ro/inside.txt", "pub/file.txt"});
  QFile::setPermissions(remote_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(remote_ + "/pub/ro", QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  startVsftpd();
  form().chkAnon->click();
  EXPECT_EQ("Anonymous", form().txtUser->text());
  EXPECT_EQ("odlz@uvbqclzmost", form().txtPassword->text());
  EXPECT_FALSE(form().txtUser->isEnabled());
  form().txtServer->setText(server());
  form().cmdCon_Click();
  idle();
  ASSERT_TRUE(form().connected());
  // A folder with attributes 16 plus read-only is not a tree folder, and is listed with the files.
  EXPECT_EQ(sorted({key(""), key("/pub"), key("/pub/in"), key("/pub/in/ctFiles")}), sorted(treeKeys()));
  EXPECT_EQ(key("/pub/in/ctFiles"), selectedTreeKey());
  EXPECT_EQ(QStringList({"note.txt"}), listTexts());
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub")));
  form().TreeView1_Click();
  idle();
  EXPECT_EQ(QStringList({"file.txt", "ro"}), listTexts());
  const wharfling::Class1* ro = nullptr;
  for (const wharfling::Class1* e : form().itemList().NewEnum())
    if (e->FileName == "ro") ro = e;
  ASSERT_NE(nullptr, ro);
  EXPECT_EQ(17, ro->Attrib);
  EXPECT_EQ("unknown", ro->Icon);
}

TEST_F(WharflingTest, AFolderThatCannotBeEnteredIsNotDescendedInto) {
  makeRemote({"pub/open/ok.txt"});
  // The server lists a link to a folder outside what it serves, and refuses to change into it.
  writeFile("outside/sub/x.txt", "x");
  ASSERT_TRUE(QFile::link(root() + "/outside", remote_ + "/pub/out"));
  startPyftpdlib();
  logOn();
  ASSERT_TRUE(form().connected());
  // A failed change would list pub again under pub/out: out/open, out/out, ... without end.
  EXPECT_EQ(sorted({key(""), key("/pub"), key("/pub/open"), key("/pub/out")}), sorted(treeKeys()));
  // The failure itself is not shown during the load; its end says once that the tree is incomplete.
  ASSERT_EQ(1u, script_.asked().size());
  EXPECT_EQ("The remote tree is incomplete: 1 folder could not be listed.", script_.asked()[0].text);
  EXPECT_EQ("Tallowby Wharfling", script_.asked()[0].title);
  // Listing it later shows the refusal and no files of another folder.
  form().TreeView1->setSelectedNode(form().TreeView1->node(key("/pub/out")));
  form().TreeView1_Click();
  idle();
  EXPECT_TRUE(listTexts().isEmpty());
  ASSERT_EQ(2u, script_.asked().size());
  EXPECT_TRUE(script_.asked()[1].text.startsWith("rcd Extd Err: 550")) << script_.asked()[1].text.toStdString();
}
