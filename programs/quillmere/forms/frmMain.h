#pragma once
// The editor's main window "Tallowby Quillmere": the workspace of document windows, the menus, the
// main toolbar, the status bar with the date and the ticking time, the tray icon and the suite's
// controls (registry, about box, tray, folder browser, spell checker).
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "platform/forms/CommonDialog.h"
#include "programs/common/SuiteControls.h"

class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace com {
class HostedControl;
}
namespace forms {
class KeyedStatusBar;
}

namespace quillmere {

class frmDoc;
class modProp;

class frmMain : public QMainWindow, public common::SuiteControls {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  modProp& Prop() const { return *prop_; }

  // The active document window, or null.
  frmDoc* ActiveDoc() const;
  QList<frmDoc*> Documents() const;
  // Adds a new document window to the workspace (hidden until shown).
  frmDoc* AddDocument();
  void ShowDocument(frmDoc* doc);
  void DocumentUnloaded(frmDoc* doc);

  void UpdateMenus();
  void ShowMain();
  void HideMain();
  // Exit: unloads the main window (each document asks its close question) and ends the program
  // only when it really unloaded.
  void mnuExit_Click();
  void mnuSave_Click();
  void mnuOptions_Click();
  void mnuContents_Click();
  void mnuAbout_Click();
  void mnuVisibility_Click();
  void mnuArrangeIcons_Click();
  void tbrMain_ButtonClick(const QString& key);
  QAction* Button(const QString& key) const;
  // Unloads every document and this window without asking (a test's end, the print-only run).
  void UnloadNow();
  bool Unloaded() const { return unloaded_; }

  QMdiArea* mdiArea;
  QToolBar* tbrMain;
  forms::KeyedStatusBar* sBar;
  QTimer* clock;
  forms::CommonDialog ComDlg;
  forms::CommonDialog ComDlg_pic;

  QMenu* mnuFile;
  QAction* mnuNew;
  QAction* mnuOpen;
  QAction* mnuSave;
  QAction* mnuSaveAs;
  QAction* mnuPrint;
  QAction* mnuOptions;
  QAction* mnuExit;
  QMenu* mnuEdit;
  QAction* mnuUndo;
  QAction* mnuCut;
  QAction* mnuCopy;
  QAction* mnuPaste;
  QAction* mnuSelectAll;
  QAction* mnuSpellCheck;
  QMenu* mnuInsert;
  QAction* mnuPicture;
  QMenu* mnuFormat;
  QAction* mnuFont;
  QAction* mnuBold;
  QAction* mnuItalic;
  QAction* mnuUnderline;
  QAction* mnuStrikeThrough;
  QAction* mnuAlignLeft;
  QAction* mnuAlignCenter;
  QAction* mnuAlignRight;
  QMenu* mnuWindow;
  QAction* mnuCascade;
  QAction* mnuTileHorizontal;
  QAction* mnuTileVertical;
  QAction* mnuArrangeIcons;
  QMenu* mnuHelp;
  QAction* mnuContents;
  QAction* mnuAbout;
  QMenu* mnuTray;
  QAction* mnuVisibility;
  QAction* mnuTrayOptions;
  QAction* mnuTrayAbout;
  QAction* mnuTrayExit;

  std::unique_ptr<com::HostedControl> VBSpell1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createMenus();
  void createToolbar();
  void createStatusBar();
  void layOutWindow();
  void placeSuiteControls();
  void connectHandlers();
  void Form_Load();
  void Form_Unload();
  void Form_Resize();
  void fillWindowMenu();
  void tile(Qt::Orientation orientation);
  void tick();
  void runOnActive(const std::function<void(frmDoc&)>& action);

  std::unique_ptr<modProp> prop_;
  Qt::WindowStates lastState_ = Qt::WindowNoState;
  bool skipResize_ = false;
  bool unloaded_ = false;
};

}  // namespace quillmere
