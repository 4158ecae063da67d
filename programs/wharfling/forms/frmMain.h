#pragma once
// The FTP client's one window: log-on to a server, the remote folder tree and its files, the local
// folder and its files, download and upload.
#include <QWidget>

#include "programs/common/TrayWindow.h"
#include <memory>

#include "platform/forms/ImageList.h"
#include "platform/inet/Internet.h"
#include "programs/wharfling/FTPitem.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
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

class frmMain : public QWidget {
  Q_OBJECT
 public:
  // Builds the window and runs its load.
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // Public members other forms call.
  void ShowMain();
  void HideMain();

  // Session and listing steps.
  bool ChangeFolder(const QString& path);
  bool ListFolder(const QString& folderKey);
  QString GetIcon(int position);
  void FolderLoad(const QString& strParentKey, int16_t Index);
  void FolderList();
  void Tobbit_Script();
  void ShowFiles(const QString& folderKey);
  void ErrorOut(uint32_t dError, const QString& szCallFunction);
  void Disconnect();

  // Handlers.
  void cmdCon_Click();
  void cmdConnect_Click();
  void cmdDisconnect_Click() { Disconnect(); }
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
  QPushButton* cmdAbout;
  QPushButton* cmdexit;
  QMenu* mnuView;
  QAction* mnuViewLarge;
  QAction* mnuViewSmall;
  forms::ImageList ImageList1{QSize(16, 16)};
  forms::ImageList ImageList2{QSize(32, 32)};

  std::unique_ptr<com::HostedControl> Reg1;
  std::unique_ptr<com::HostedControl> About1;
  std::unique_ptr<com::HostedControl> Tray1;
  std::unique_ptr<com::HostedControl> FolBrw1;

 protected:
  void closeEvent(QCloseEvent* event) override;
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
  void download(const QString& itemKey, const QString& name);
  Class1* entryShownBy(const QString& name) const;

  std::unique_ptr<modProp> prop_;
  inet::HINTERNET hOpen_ = 0;
  inet::HINTERNET hConnection_ = 0;
  bool connected_ = false;
  uint32_t transferType_ = inet::FTP_TRANSFER_TYPE_BINARY;
  common::TrayWindow trayWindow_;
  QString sessionServer_;  // the server box's text at log-on: every remote key starts with it
  FTPitem ItemList;
};

}  // namespace wharfling
