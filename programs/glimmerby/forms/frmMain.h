#pragma once
// The viewer's main window: a workspace of picture windows, the file and edit commands that create
// them and act on the active one, the status bar (panel 1: the active picture's file; panel 2: how
// many pictures are open), the picture-kind icons, the tray icon and the about box.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "platform/forms/ImageList.h"
#include "programs/common/TrayWindow.h"
#include "programs/common/SuiteControls.h"

class QAction;
class QMdiArea;
class QMenu;

namespace com {
class HostedControl;
class Picture;
}  // namespace com
namespace forms {
class KeyedStatusBar;
}

namespace glimmerby {

class frmPic;
class modProp;

class frmMain : public QMainWindow, public common::SuiteControls {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  void ShowMain();
  void HideMain();

  // The file commands (frmMainCommands.cpp).
  void mnuOpen_Click();
  void mnuSave_Click();
  void mnuPrint_Click();
  void mnuCopy_Click();
  void mnuPaste_Click();
  void mnuExit_Click();
  void mnuAbout_Click();
  // Opens `path` in a new window when it holds a picture; else says why. Returns the window.
  frmPic* OpenFile(const QString& path);
  // Prints the picture in `path` without a dialog (the "/p" command line); false after a message.
  bool PrintFile(const QString& path);
  // Saves `pic`'s picture under a name the person chooses and opens the saved file in a new
  // window (not while the main window closes). CloseAfter then closes `pic`; LeaveOpen leaves that to the caller (the close question).
  // False when the save was cancelled or failed: `pic` stays as it was.
  enum AfterSave { CloseAfter, LeaveOpen };
  bool SavePicture(frmPic& pic, AfterSave after);
  // The active picture window, or null.
  frmPic* ActivePic() const;
  QList<frmPic*> PicWindows() const;
  // The open-window counter.
  int16_t OpenCount() const { return openCount_; }
  // Called by a picture window's unload.
  void WindowUnloaded(frmPic* pic);
  // Panel 1 of the status bar: the whole path in its tooltip, elided in the middle when long.
  void SetStatusPath(const QString& path);
  QString StatusPath() const { return statusPath_; }

  // Unloads the picture windows and the main window without asking (a test's end).
  void UnloadNow();
  modProp& Prop() const { return *prop_; }

  QMdiArea* mdiArea;
  forms::KeyedStatusBar* SBar;
  forms::ImageList imlPicIcons;
  QMenu* mnuFile;
  QAction* mnuOpen;
  QAction* mnuSave;
  QAction* mnuPrint;
  QAction* mnuExit;
  QMenu* mnuEdit;
  QAction* mnuCopy;
  QAction* mnuPaste;
  QMenu* mnuWindow;
  QMenu* mnuHelp;
  QAction* mnuAbout;
  QMenu* mnuTray;
  QAction* mnuTrayShow;
  QAction* mnuTrayHide;
  QAction* mnuTrayOpen;
  QAction* mnuTrayExit;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createMenus();
  void createStatusBar();
  void createImageList();
  void createTrayMenu();
  void layOutWindow();
  void createControls();
  void connectHandlers();
  void Form_Load();
  void Form_Unload();
  void UpdateMenus();
  void UpdateCount();
  // A new picture window in the workspace, counted.
  frmPic* NewPicWindow();
  void ShowPicWindow(frmPic* pic);
  QString DialogFolder() const;

  std::unique_ptr<modProp> prop_;
  int16_t openCount_ = 0;
  QString statusPath_;
  bool closing_ = false;  // the main window is closing: a saved picture is not reopened
  bool busy_ = false;
  common::TrayWindow trayWindow_;
};

}  // namespace glimmerby
