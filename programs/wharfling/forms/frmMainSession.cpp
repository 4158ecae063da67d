// Log-on, the remote folder tree and the file list. The FTP calls run on the worker thread; each
// step goes on in its continuation on the window's thread, so the window paints throughout and
// the tree is added whole, never seen half built.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/forms/frmMain.h"
#include "programs/wharfling/modWinInet.h"

namespace wharfling {
namespace {

// "host:port" reaches a server on another port than FTP's own; anything else is a host name, and
// port 0 means the service's default.
std::pair<QString, uint16_t> hostAndPort(const QString& server) {
  // The last colon splits the text only when it is the one colon and is not at the front.
  // "srv:2121" gives ("srv", 2121). ":21", "srv:0", "srv:x" and any text with several colons stay
  // whole, with port 0.
  const qsizetype colon = server.lastIndexOf(u':');
  if (colon <= 0 || server.count(u':') != 1) return {server, 0};
  bool ok = false;
  const uint port = server.mid(colon + 1).toUInt(&ok);
  if (!ok || port == 0 || port > 65535) return {server, 0};
  return {server.left(colon), uint16_t(port)};
}

// A continuation may be empty; then nothing runs.
void runThen(const std::function<void()>& then) {
  if (then) then();
}

}  // namespace

void frmMain::cmdCon_Click() {
  // Refused while busy, because a second log-on would run over the one in progress.
  if (busy()) return;
  // The old connection and lists go first, so even a log-on refused for an empty box leaves the
  // window disconnected.
  Disconnect();
  if (txtUser->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("You must enter a User Name"), forms::vbInformation, QStringLiteral("Server Info"));
    return;
  }
  if (txtPassword->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("You must enter a Password"), forms::vbInformation, QStringLiteral("Server Info"));
    return;
  }
  // This outer busy lasts the whole log-on; only the last step of loadTreeAfterLogOn ends it.
  beginBusy();
  SetStatus(kStatusConnecting);
  // The tree load runs whether or not the connect succeeded.
  cmdConnect_Click([this] { loadTreeAfterLogOn(); });
}

void frmMain::cmdConnect_Click(std::function<void()> then) {
  // Returning through the continuation keeps the chain going, so the caller's busy still ends.
  if (connected_ || !hOpen_) return runThen(then);
  if (txtServer->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("Please enter a server name!"), forms::vbOKOnly, forms::App::Title());
    return runThen(then);
  }
  const uint32_t flags = chkPassive->isChecked() ? uint32_t(inet::INTERNET_FLAG_PASSIVE) : 0u;
  const auto [host, port] = hostAndPort(txtServer->text());
  const QString user = txtUser->text();
  const QString password = txtPassword->text();
  const QString action = QStringLiteral("Logging on to ") + txtServer->text();
  // Every value is read from widgets here, on the window's thread, because the worker must not
  // touch widgets.
  const inet::HINTERNET session = hOpen_;
  struct Result {
    inet::HINTERNET connection = 0;
    FtpFailure failure;
  };
  // The worker writes the shared result and the continuation reads it; it outlives both lambdas.
  auto result = std::make_shared<Result>();
  beginBusy();
  work_.run(
      [=, host = host, port = port] {
        result->connection =
            inet::InternetConnect(session, host, port, user, password, inet::INTERNET_SERVICE_FTP, flags, 0);
        // The failure is captured at once, on the same thread, before any other library call can
        // replace the server's reply.
        if (!result->connection)
          result->failure = captureFailure(inet::GetLastError(), QStringLiteral("InternetConnect"), action);
      },
      [this, result, then] {
        endBusy();
        if (result->connection) {
          // The handle is adopted on the window's thread only, so the worker never writes window
          // state.
          hConnection_ = result->connection;
          connected_ = true;
        } else {
          ErrorOut(result->failure);
        }
        runThen(then);
      });
}

// Steps 4 to 8 of the log-on; they run also when the connect step failed (the root stays alone).
void frmMain::loadTreeAfterLogOn() {
  // This status is set first: while it is the last one, ErrorOut shows nothing for failures of the
  // tree load.
  SetStatus(kStatusRetrivingFolders);
  // The key is frozen here, so edits to the server box after log-on do not change the remote keys.
  sessionServer_ = txtServer->text();
  try {
    // The root node's key and text are both the server text; an add that throws is ignored.
    TreeView1->add({}, sessionServer_, sessionServer_, QStringLiteral("root"), QStringLiteral("root"))->setExpanded(true);
  } catch (const com::Error&) {
  }
  FolderLoad(sessionServer_, 0, [this] {
    SetStatus(kStatusListingFolders);
    FolderList();
    SetStatus(kStatusTobbit);
    Tobbit_Script([this] {
      SetStatus(kStatusCleared);
      // The busy state ends before the report, so its message box appears over a usable window.
      QApplication::beep();
      endBusy();
      reportIncompleteTree();
    });
  });
}

void frmMain::cmdDisconnect_Click() {
  if (busy()) return;
  Disconnect();
}

void frmMain::Disconnect() {
  if (hConnection_) {
    // Only the connection closes; the session handle stays open for the next connect.
    inet::InternetCloseHandle(hConnection_);
    hConnection_ = 0;
  }
  ListView1->clearItems();
  TreeView1->clearNodes();
  connected_ = false;
}

void frmMain::FolderLoad(const QString& strParentKey, int16_t Index, std::function<void()> then) {
  (void)Index;
  // Clearing this first means a load skipped while disconnected reports no losses.
  lastTreeLoad_ = {};
  if (!connected_) return runThen(then);
  const RemoteFolders folders = remote();
  const QString serverText = txtServer->text();
  const FolderTreeLimits limits = treeLimits_;
  auto load = std::make_shared<FolderTreeLoad>();
  // The counter and stop flag are reset before the worker starts, and the timer shows the counter
  // every 200 ms.
  foldersListed_ = 0;
  stopTreeLoad_ = false;
  beginBusy();
  progressTimer_.start();
  work_.run(
      [=, this] { *load = LoadFolderTree(folders, strParentKey, serverText, limits, foldersListed_, stopTreeLoad_); },
      [this, load, then] {
        progressTimer_.stop();
        // Nodes are added in the order the load returned them, each one expanded; a node whose add
        // throws is skipped.
        for (const TreeNodeToAdd& node : load->nodes) {
          try {
            TreeView1->add(node.parentKey, node.key, node.text, node.image)->setExpanded(true);
          } catch (const com::Error&) {
            // A step that fails is skipped; the next one runs.
          }
        }
        // The load is kept for reportIncompleteTree, which runs at the end of the log-on.
        lastTreeLoad_ = std::move(*load);
        endBusy();
        runThen(then);
      });
}

void frmMain::reportIncompleteTree() {
  const FolderTreeLoad& load = lastTreeLoad_;
  if (!load.cut && load.lostFolders == 0) return;
  QStringList why;
  // A tree cut at 300 nodes with 2 losses reads "The remote tree is incomplete: it was cut at 300
  // folders, and 2 folders could not be listed."
  if (load.cut) why << QStringLiteral("it was cut at %1 folders").arg(load.nodes.size());
  if (load.lostFolders == 1) why << QStringLiteral("1 folder could not be listed");
  if (load.lostFolders > 1) why << QStringLiteral("%1 folders could not be listed").arg(load.lostFolders);
  forms::MsgBox(QStringLiteral("The remote tree is incomplete: %1.").arg(why.join(QStringLiteral(", and "))),
                forms::vbExclamation, forms::App::Title());
}

void frmMain::FolderList() {
  // Nodes are numbered from 1 to count inclusive.
  for (int i = 1; i <= TreeView1->count(); ++i) {
    forms::KeyedTreeView::Node* node = TreeView1->node(i);
    // Every node is collapsed, then only the root is expanded, so the log-on ends showing the top
    // level.
    node->setExpanded(false);
    TreeView1->setExpandedImage(node, QStringLiteral("dir_open"));
  }
  if (TreeView1->count() == 0) return;
  forms::KeyedTreeView::Node* root = TreeView1->node(1);
  root->setExpanded(true);
  TreeView1->setImage(root, QStringLiteral("root"));
  TreeView1->setExpandedImage(root, QStringLiteral("root"));
}

void frmMain::Tobbit_Script(std::function<void()> then) {
  try {
    TreeView1->clearSelection();
    for (int i = 1; i <= TreeView1->count(); ++i) {
      forms::KeyedTreeView::Node* node = TreeView1->node(i);
      // The first node whose text is exactly "ctFiles" is selected, shown and listed; if there is
      // none, the continuation runs with nothing listed.
      if (node->text(0) != u"ctFiles") continue;
      TreeView1->setSelectedNode(node);
      node->setExpanded(true);
      TreeView1->scrollToItem(node);
      return showSelectedFolder(then);
    }
  } catch (const com::Error&) {
    // On a com::Error, the first node (the root) is listed instead, if there is one.
    if (TreeView1->count() == 0) return runThen(then);
    forms::KeyedTreeView::Node* first = TreeView1->node(1);
    TreeView1->setSelectedNode(first);
    TreeView1->scrollToItem(first);
    return ShowFiles(forms::KeyedTreeView::key(first), then);
  }
  runThen(then);
}

void frmMain::TreeView1_Click() {
  if (busy()) return;
  showSelectedFolder({});
}

void frmMain::showSelectedFolder(std::function<void()> then) {
  // When disconnected or with nothing selected, nothing is listed.
  forms::KeyedTreeView::Node* node = connected_ ? TreeView1->selectedNode() : nullptr;
  if (!node) return runThen(then);
  ShowFiles(forms::KeyedTreeView::key(node), then);
}

void frmMain::ShowFiles(const QString& folderKey, std::function<void()> then) {
  SetStatus(kStatusListingFiles);
  // Both lists are emptied before the worker starts, so a failed listing leaves them empty.
  ListView1->clearItems();
  ItemList.clear();
  const RemoteFolders folders = remote();
  struct Result {
    FTPitem items;
    FtpFailure failure;
  };
  auto result = std::make_shared<Result>();
  beginBusy();
  work_.run([=] { folders.ListFolder(folderKey, result->items, &result->failure); },
            [this, result, folderKey, then] {
              ItemList = std::move(result->items);
              // ItemList keeps the folder entries too, but the list shows files only, each keyed
              // as the folder key, "/" and the file name.
              for (Class1* entry : ItemList.NewEnum()) {
                if (entry->isFolder()) continue;
                try {
                  ListView1->add(folderKey + u'/' + entry->FileName, entry->FileName, entry->Icon, entry->Icon);
                } catch (const com::Error&) {
                }
              }
              // The busy state ends before any error box appears, and the status is cleared after
              // it.
              endBusy();
              ErrorOut(result->failure);
              SetStatus(kStatusCleared);
              runThen(then);
            });
}

void frmMain::ErrorOut(uint32_t dError, const QString& szCallFunction) {
  // The call name also serves as the action text.
  ErrorOut(captureFailure(dError, szCallFunction, szCallFunction));
}

// The library's extended error keeps its own box; every other failure says what failed and the
// server's last reply, so a failed step never looks like an empty server. Nothing is shown during
// the tree load: it reports its losses once, at its end.
void frmMain::ErrorOut(const FtpFailure& failure) {
  // With no error code and no refusal, nothing is shown.
  if (!failure.failed()) return;
  // A refusal is shown even during a tree load.
  if (!failure.refusal.isEmpty()) {
    forms::MsgBox(failure.refusal, forms::vbOKOnly, forms::App::Title());
    return;
  }
  if (modWinInet::LastStatus() == kStatusRetrivingFolders) return;
  if (failure.error == inet::ERROR_INTERNET_OPERATION_CANCELLED) return;  // the window is closing
  if (failure.error == inet::ERROR_INTERNET_EXTENDED_ERROR) {
    // For example: "FtpGetFile Extd Err: 550 " followed by the server's reply text.
    forms::MsgBox(failure.call + QStringLiteral(" Extd Err: ") + QString::number(failure.replyCode) + u' ' +
                      failure.replyText,
                  forms::vbOKOnly, forms::App::Title());
    return;
  }
  forms::MsgBox(FailureText(failure), forms::vbOKOnly, forms::App::Title());
}

}  // namespace wharfling
