#pragma once
// Rolodane's main window "Tallowby Rolodane": the grid of every entry, the twelve boxes of the
// current one in "Contact Details", the toolbar, menus and the tray menu.
#include <QMainWindow>
#include <array>
#include <memory>

#include "platform/forms/CommonDialog.h"
#include "programs/common/TrayWindow.h"
#include "programs/rolodane/modEntry.h"
#include "programs/common/SuiteControls.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QToolBar;

namespace com {
class HostedControl;
}
namespace data {
class BoundGrid;
class BoundTextBox;
class DataControl;
}  // namespace data
namespace richtext {
class RichTextBox;
}

namespace rolodane {

class modProp;

class frmMain : public QMainWindow, public common::SuiteControls {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  modProp& Prop() const { return *prop_; }

  // Presses the toolbar button of `key` ("add", "delete", "save", "print", "search").
  void tbrMain_ButtonClick(const QString& key);
  QAction* Button(const QString& key) const;
  void info_DblClick(int index);
  void DBGrid_RowColChange();
  void mnuRefresh_Click();
  void mnuContents_Click();
  void mnuAbout_Click();
  void ShowMain();
  void HideMain();
  void Form_Unload();

  data::DataControl* Data1;
  data::BoundGrid* DBGrid;
  QGroupBox* fraDetails;
  std::array<data::BoundTextBox*, kFieldCount> info;
  std::array<QLabel*, kFieldCount> lblInfo;
  QToolBar* tbrMain;
  richtext::RichTextBox* rtfPrint;
  forms::CommonDialog ComDlg;

  QMenu* mnuFile;
  QAction* mnuNew;
  QAction* mnuOpen;
  QAction* mnuRefresh;
  QAction* mnuExit;
  QMenu* mnuEntry;
  QMenu* mnuHelp;
  QAction* mnuContents;
  QAction* mnuAbout;
  QMenu* mnuTray;
  QAction* mnuTrayNew;
  QAction* mnuTrayOpen;
  QAction* mnuTrayShow;
  QAction* mnuTrayHide;
  QAction* mnuTrayAbout;
  QAction* mnuTrayExit;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createControls();
  void createToolbar();
  void createMenus();
  void layOutWindow();
  void placeSuiteControls();
  void connectHandlers();
  void Form_Load();

  std::unique_ptr<modProp> prop_;
  common::TrayWindow trayWindow_;
  bool unloaded_ = false;
};

}  // namespace rolodane
