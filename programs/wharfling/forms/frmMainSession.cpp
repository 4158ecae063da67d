// Log-on, the remote folder tree and the file list.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/Images.h"
#include "programs/wharfling/forms/frmMain.h"
#include "programs/wharfling/modWinInet.h"

namespace wharfling {
namespace {

// Deeper than any real server's tree; stops a link that leads back up from loading forever.
constexpr int kMaxFolderDepth = 40;

// "host:port" reaches a server on another port than FTP's own; anything else is a host name, and
// port 0 means the service's default.
std::pair<QString, uint16_t> hostAndPort(const QString& server) {
  const qsizetype colon = server.lastIndexOf(u':');
  if (colon <= 0 || server.count(u':') != 1) return {server, 0};
  bool ok = false;
  const uint port = server.mid(colon + 1).toUInt(&ok);
  if (!ok || port == 0 || port > 65535) return {server, 0};
  return {server.left(colon), uint16_t(port)};
}

int depthOf(const QString& key, const QString& rootKey) {
  return int(key.mid(rootKey.size()).count(u'/'));
}

}  // namespace

void frmMain::cmdCon_Click() {
  Disconnect();
  if (txtUser->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("You must enter a User Name"), forms::vbInformation, QStringLiteral("Server Info"));
    return;
  }
  if (txtPassword->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("You must enter a Password"), forms::vbInformation, QStringLiteral("Server Info"));
    return;
  }
  SetStatus(kStatusConnecting);
  cmdConnect_Click();
  SetStatus(kStatusRetrivingFolders);
  sessionServer_ = txtServer->text();
  try {
    TreeView1->add({}, sessionServer_, sessionServer_, QStringLiteral("root"), QStringLiteral("root"))->setExpanded(true);
  } catch (const com::Error&) {
  }
  FolderLoad(sessionServer_, 0);
  SetStatus(kStatusListingFolders);
  FolderList();
  SetStatus(kStatusTobbit);
  Tobbit_Script();
  SetStatus(kStatusCleared);
  QApplication::beep();
}

void frmMain::cmdConnect_Click() {
  if (connected_ || !hOpen_) return;
  if (txtServer->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("Please enter a server name!"), forms::vbOKOnly, forms::App::Title());
    return;
  }
  const uint32_t flags = chkPassive->isChecked() ? uint32_t(inet::INTERNET_FLAG_PASSIVE) : 0u;
  const auto [host, port] = hostAndPort(txtServer->text());
  hConnection_ = inet::InternetConnect(hOpen_, host, port, txtUser->text(), txtPassword->text(),
                                       inet::INTERNET_SERVICE_FTP, flags, 0);
  if (hConnection_) {
    connected_ = true;
  } else {
    ErrorOut(inet::GetLastError(), QStringLiteral("InternetConnect"));
  }
}

void frmMain::Disconnect() {
  if (hConnection_) {
    inet::InternetCloseHandle(hConnection_);
    hConnection_ = 0;
  }
  ListView1->clearItems();
  TreeView1->clearNodes();
  connected_ = false;
}

bool frmMain::ChangeFolder(const QString& path) {
  if (path.isEmpty()) {
    forms::MsgBox(QStringLiteral("Please enter the directory to CD"), forms::vbOKOnly, forms::App::Title());
    return false;
  }
  QString remote = path;
  if (!sessionServer_.isEmpty() && path.contains(sessionServer_)) remote = path.mid(sessionServer_.size());
  if (remote.isEmpty()) remote = QStringLiteral("/");
  if (!inet::FtpSetCurrentDirectory(hConnection_, remote)) {
    ErrorOut(inet::GetLastError(), QStringLiteral("rcd"));
    return false;
  }
  return true;
}

bool frmMain::ListFolder(const QString& folderKey) {
  ItemList.clear();
  // Listing after a failed change would show the folder we are still in under this key.
  if (!folderKey.isEmpty() && !ChangeFolder(folderKey)) return false;
  inet::FindData data;
  const inet::HINTERNET search = inet::FtpFindFirstFile(hConnection_, QStringLiteral("*.*"), data, 0, 0);
  if (!search) {
    const uint32_t error = inet::GetLastError();
    if (error != inet::ERROR_NO_MORE_FILES) ErrorOut(error, QStringLiteral("FtpFindFirstFile"));
    return error == inet::ERROR_NO_MORE_FILES;
  }
  do {
    const QString name = data.name.left(data.name.indexOf(QChar(0)));
    ItemList.Add(name, name, static_cast<int16_t>(data.attributes), folderKey, {});
  } while (inet::InternetFindNextFile(search, data));
  const uint32_t error = inet::GetLastError();
  inet::InternetCloseHandle(search);
  if (error != inet::ERROR_NO_MORE_FILES) {
    ErrorOut(error, QStringLiteral("InternetFindNextFile"));
    return false;
  }
  for (int i = 1; i <= ItemList.Count(); ++i) GetIcon(i);
  return true;
}

QString frmMain::GetIcon(int position) {
  Class1* entry = ItemList.Item(position);
  if (!entry) return {};
  entry->Icon = IconKeyFor(entry->FileName, entry->Attrib);
  return entry->Icon;
}

void frmMain::FolderLoad(const QString& strParentKey, int16_t Index) {
  (void)Index;
  if (!ListFolder(strParentKey)) return;
  if (depthOf(strParentKey, sessionServer_) >= kMaxFolderDepth) return;
  bool added = false;
  for (Class1* entry : ItemList.NewEnum()) {
    if (!entry->isFolder()) continue;
    const QString image = entry->FileName == txtServer->text() ? QStringLiteral("root") : entry->Icon;
    try {
      TreeView1->add(strParentKey, strParentKey + u'/' + entry->FileName, entry->FileName, image)->setExpanded(true);
      added = true;
    } catch (const com::Error&) {
      // A step that fails is skipped; the next one runs.
    }
  }
  if (!added) return;
  forms::KeyedTreeView::Node* parent = nullptr;
  try {
    parent = TreeView1->node(strParentKey);
  } catch (const com::Error&) {
    return;
  }
  // ItemList is reused by each load below, so walk the tree's nodes, not the listing.
  for (forms::KeyedTreeView::Node* node = forms::KeyedTreeView::child(parent); node;
       node = forms::KeyedTreeView::next(node)) {
    if (node->text(0).isEmpty()) break;
    FolderLoad(forms::KeyedTreeView::key(node), 0);
    node->setExpanded(true);
  }
}

void frmMain::FolderList() {
  for (int i = 1; i <= TreeView1->count(); ++i) {
    forms::KeyedTreeView::Node* node = TreeView1->node(i);
    node->setExpanded(false);
    TreeView1->setExpandedImage(node, QStringLiteral("dir_open"));
  }
  if (TreeView1->count() == 0) return;
  forms::KeyedTreeView::Node* root = TreeView1->node(1);
  root->setExpanded(true);
  TreeView1->setImage(root, QStringLiteral("root"));
  TreeView1->setExpandedImage(root, QStringLiteral("root"));
}

void frmMain::Tobbit_Script() {
  try {
    TreeView1->clearSelection();
    for (int i = 1; i <= TreeView1->count(); ++i) {
      forms::KeyedTreeView::Node* node = TreeView1->node(i);
      if (node->text(0) != u"ctFiles") continue;
      TreeView1->setSelectedNode(node);
      node->setExpanded(true);
      TreeView1->scrollToItem(node);
      TreeView1_Click();
      return;
    }
  } catch (const com::Error&) {
    if (TreeView1->count() == 0) return;
    forms::KeyedTreeView::Node* first = TreeView1->node(1);
    TreeView1->setSelectedNode(first);
    ShowFiles(forms::KeyedTreeView::key(first));
    TreeView1->scrollToItem(first);
  }
}

void frmMain::TreeView1_Click() {
  if (!connected_) return;
  if (forms::KeyedTreeView::Node* node = TreeView1->selectedNode()) ShowFiles(forms::KeyedTreeView::key(node));
}

void frmMain::ShowFiles(const QString& folderKey) {
  SetStatus(kStatusListingFiles);
  ListView1->clearItems();
  ListFolder(folderKey);
  for (Class1* entry : ItemList.NewEnum()) {
    if (entry->isFolder()) continue;
    try {
      ListView1->add(folderKey + u'/' + entry->FileName, entry->FileName, entry->Icon, entry->Icon);
    } catch (const com::Error&) {
    }
  }
  SetStatus(kStatusCleared);
}

void frmMain::ErrorOut(uint32_t dError, const QString& szCallFunction) {
  if (dError != inet::ERROR_INTERNET_EXTENDED_ERROR || modWinInet::LastStatus() == kStatusRetrivingFolders) return;
  uint32_t code = 0;
  uint32_t length = 0;
  inet::InternetGetLastResponseInfo(code, nullptr, length);
  QByteArray buffer(qsizetype(length) + 1, '\0');
  length = uint32_t(buffer.size());
  inet::InternetGetLastResponseInfo(code, buffer.data(), length);
  const QString text = QString::fromUtf8(buffer.constData());  // up to the first NUL
  forms::MsgBox(szCallFunction + QStringLiteral(" Extd Err: ") + QString::number(code) + u' ' + text,
                forms::vbOKOnly, forms::App::Title());
}

}  // namespace wharfling
