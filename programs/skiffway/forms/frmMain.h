#pragma once
// The browser's main window: the frame around the browser windows, its menus, the tray icon and the
// suite's controls. Minimising it hides it in the tray.
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>
#include "programs/common/SuiteControls.h"

class QAction;
class QMdiArea;
class QMenu;

namespace com {
class HostedControl;
}

namespace skiffway {

class frmBrowser;
class frmHidOpt;
class modProp;

class frmMain : public QMainWindow, public common::SuiteControls {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  const modProp& Prop() const { return *prop_; }

  // Public members other forms call.
  void ShowMain();
  void HideMain();

  // Shows the window in a stored state (0 normal, 1 minimised, 2 maximised).
  void StartInState(int16_t state);
  // Gives the window the style the program was started with (minimised: it waits in the tray).
  void ApplyStartupStyle();
  // Places a browser window inside this one and shows both.
  void ShowBrowser(frmBrowser* window);
  // The browser windows still open, in the order they were opened.
  std::vector<frmBrowser*> Browsers() const;
  // The browser window the person works in, or null when none is open.
  frmBrowser* ActiveBrowser() const;

  // Menu handlers.
  void mnuNew_Click();
  void mnuOpen_Click();
  void mnuPref_Click();
  void mnuQuit_Click();
  void mnuContents_Click();
  void mnuAbout_Click();
  void About1_HiddenMenu();
  frmHidOpt* HiddenOptions() const;

  int16_t MainState = 0;  // the last state that was not minimised: 0 normal, 2 maximised
  bool shownum = false;

  QMdiArea* mdiArea;
  QMenu* mnuFile;
  QAction* mnuNew;
  QAction* mnuOpen;
  QAction* mnuPref;
  QAction* mnuQuit;
  QMenu* mnuHelp;
  QAction* mnuContents;
  QAction* mnuAbout;
  QMenu* mnuTray;
  QAction* mnuShow;
  QAction* mnuHide;
  QAction* mnuTrayNew;
  QAction* mnuTrayOpen;
  QAction* mnuTrayAbout;
  QAction* mnuTraySep;
  QAction* mnuTrayQuit;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createMenus();
  void createTrayMenu();
  void layOutWindow();
  void createControls();
  void connectHandlers();
  void Form_QueryUnload();
  void Form_Unload();
  void SetInTray(bool inTray);

  std::unique_ptr<modProp> prop_;
  QPointer<frmHidOpt> hidOpt_;
  int cascade_ = 0;
};

}  // namespace skiffway
