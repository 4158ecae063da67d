#pragma once
// The FTP client's one window: log-on to a server, the remote folder tree and its files, the local
// folder and its files, download and upload.
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "programs/common/TrayWindow.h"
#include "programs/wharfling/BackgroundWork.h"
#include "programs/wharfling/FolderTreeLoad.h"
#include "programs/wharfling/RemoteFolders.h"

#include "platform/forms/ImageList.h"
#include "platform/inet/Internet.h"
#include "programs/wharfling/FTPitem.h"
#include "programs/common/SuiteControls.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace com {
class HostedControl;
}
namespace forms {
class KeyedListView;
class KeyedTreeView;
}  // namespace forms
namespace foldertree {
class FileListBox;
class FolderTree;
struct Folder;
}  // namespace foldertree

namespace wharfling {

class modProp;

class frmMain : public QWidget, public common::SuiteControls {
  Q_OBJECT
 public:
  // Builds the window and runs its load.
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // Public members other forms call.
  void ShowMain();
  void HideMain();

  // Session and listing steps. The FTP calls run on a worker thread; a step that takes a
  // continuation runs it on the window's thread once the calls are done.
  void FolderLoad(const QString& strParentKey, int16_t Index, std::function<void()> then);
  void FolderList();
  void Tobbit_Script(std::function<void()> then);
  void ShowFiles(const QString& folderKey, std::function<void()> then = {});
  void ErrorOut(uint32_t dError, const QString& szCallFunction);
  void ErrorOut(const FtpFailure& failure);
  void Disconnect();

  // Handlers. While the window is busy with a server, the commands that would start more work
  // are refused (and shown disabled).
  void cmdCon_Click();
  void cmdConnect_Click(std::function<void()> then = {});
  void cmdDisconnect_Click();
  void cmdGet_Click();
  void cmdPut_Click();
  void cmdAbout_Click();
  [[noreturn]] void cmdexit_Click();
  void chkAnon_Click();
  void optBin_Click() { transferType_ = inet::FTP_TRANSFER_TYPE_BINARY; }
  void optAscii_Click() { transferType_ = inet::FTP_TRANSFER_TYPE_ASCII; }
  void TreeView1_Click();
  void ListView1_DblClick();
  void File1_DblClick() { cmdPut_Click(); }
  void Dir1_FolderChosen(const foldertree::Folder& folder);
  void mnuViewLarge_Click();
  void mnuViewSmall_Click();

  bool connected() const { return connected_; }
  // True from the start of a log-on, listing or transfer until its last step is done.
  bool busy() const { return busyDepth_ > 0; }
  inet::HINTERNET session() const { return hOpen_; }
  // Folders the log-on loads at most (more are cut, and the user is told).
  void setFolderLimit(int folders) { treeLimits_.maxFolders = folders; }
  uint32_t transferType() const { return transferType_; }
  const FTPitem& itemList() const { return ItemList; }

  // Controls, named as the window's designer named them.
  QGroupBox* fraServer;
  QLineEdit* txtServer;
  QLineEdit* txtUser;
  QLineEdit* txtPassword;
  QCheckBox* chkAnon;
  QPushButton* cmdCon;
  QPushButton* cmdDisconnect;
  QPushButton* cmdConnect;  // invisible: holds the connect step
  QGroupBox* fraRemote;
  forms::KeyedTreeView* TreeView1;
  forms::KeyedListView* ListView1;
  QPushButton* cmdGet;
  QGroupBox* fraLocal;
  foldertree::FolderTree* Dir1;
  foldertree::FileListBox* File1;
  QPushButton* cmdPut;
  QGroupBox* fraMode;
  QRadioButton* optBin;
  QRadioButton* optAscii;
  QCheckBox* chkPassive;
  QLabel* lblStat;
  QProgressBar* barBusy;  // moves while the window waits for a server
  QLabel* lblProgress;    // folders listed so far during a tree load
  QPushButton* cmdAbout;
  QPushButton* cmdexit;
  QMenu* mnuView;
  QAction* mnuViewLarge;
  QAction* mnuViewSmall;
  forms::ImageList ImageList1{QSize(16, 16)};
  forms::ImageList ImageList2{QSize(32, 32)};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createServerFrame();
  void createRemoteFrame();
  void createLocalFrame();
  void createModeFrame();
  void layOutWindow();
  void createControls();
  void connectHandlers();
  void Form_Load();
  void Form_Unload();
  void SetStatus(int32_t code);
  void download(const QString& itemKey, const QString& name, std::function<void()> then);
  void upload(const QString& folderKey, const QString& name, std::function<void()> then);
  void loadTreeAfterLogOn();
  void showSelectedFolder(std::function<void()> then);
  void reportIncompleteTree();
  Class1* entryShownBy(const QString& name) const;
  RemoteFolders remote() const { return RemoteFolders(hConnection_, sessionServer_); }
  // Busy state: a busy cursor, a moving bar and the commands disabled, nested by depth.
  void beginBusy();
  void endBusy();
  void setCommandsEnabled(bool enabled);
  void showProgress();
  // Ends running FTP work at once and closes the session: closing the handles cancels the call
  // the worker is in, then it is awaited.
  void stopWork();
  void fitToScreen();

  std::unique_ptr<modProp> prop_;
  inet::HINTERNET hOpen_ = 0;
  inet::HINTERNET hConnection_ = 0;
  bool connected_ = false;
  uint32_t transferType_ = inet::FTP_TRANSFER_TYPE_BINARY;
  common::TrayWindow trayWindow_;
  QString sessionServer_;  // the server box's text at log-on: every remote key starts with it
  FTPitem ItemList;
  int busyDepth_ = 0;
  QTimer progressTimer_;
  std::atomic<int> foldersListed_{0};
  std::atomic<bool> stopTreeLoad_{false};
  FolderTreeLimits treeLimits_;
  FolderTreeLoad lastTreeLoad_;  // nodes are added, then its losses are reported at the end
  BackgroundWork work_{this};
};

}  // namespace wharfling
