/*
 * Builds the browser's main window: its menus, the tray menu, an MDI area holding every browser
 * window, and the suite controls whose events it handles. The constructor runs its build steps in
 * a fixed order and connects the handlers last. Minimising hides the frame in the tray when Tray1
 * exists. MainState keeps the last normal or maximised state, so ShowMain can restore it. Browsers
 * and ActiveBrowser read the MDI area for the other forms. Closing saves MainState, leaves the
 * tray, and closes every browser window and the hidden options dialog.
 */
#include "programs/skiffway/forms/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "controls/about/AboutClient.h"
#include "controls/folderbrowser/FolBrwClient.h"
#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/shell/ShellExecute.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/SuiteControls.h"
#include "programs/skiffway/Images.h"
#include "programs/skiffway/forms/frmBrowser.h"
#include "programs/skiffway/forms/frmHidOpt.h"
#include "programs/skiffway/forms/frmPref.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/modProp.h"

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits in this file-level helper that
// the constructor calls.
static void initSkiffwayResources() { Q_INIT_RESOURCE(skiffway); }

namespace skiffway {

// connectHandlers runs last because it connects the actions that createMenus and createTrayMenu
// make and looks at the Tray1 and About1 controls.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  initSkiffwayResources();
  setAttribute(Qt::WA_DeleteOnClose);
  createMenus();
  createTrayMenu();
  layOutWindow();
  createControls();
  connectHandlers();
}

frmMain::~frmMain() = default;

void frmMain::createMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuNew = mnuFile->addAction(QStringLiteral("&New Window"));
  mnuOpen = mnuFile->addAction(QStringLiteral("&Open Location"));
  mnuFile->addSeparator();
  mnuPref = mnuFile->addAction(QStringLiteral("&Prefrences"));
  mnuFile->addSeparator();
  mnuQuit = mnuFile->addAction(QStringLiteral("&Quit"));
  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuContents = mnuHelp->addAction(QStringLiteral("&Contents"));
  mnuHelp->addSeparator();
  mnuAbout = mnuHelp->addAction(QStringLiteral("&About"));
}

void frmMain::createTrayMenu() {
  mnuTray = new QMenu(QStringLiteral("Tray"), this);
  mnuShow = mnuTray->addAction(QStringLiteral("&Show"));
  mnuHide = mnuTray->addAction(QStringLiteral("&Hide"));
  mnuTray->addSeparator();
  mnuTrayNew = mnuTray->addAction(QStringLiteral("&New Window"));
  mnuTrayOpen = mnuTray->addAction(QStringLiteral("&Open Location"));
  mnuTray->addSeparator();
  mnuTrayAbout = mnuTray->addAction(QStringLiteral("&About"));
  // Designed in but invisible: the tray menu offers no Quit.
  mnuTraySep = mnuTray->addSeparator();
  mnuTraySep->setVisible(false);
  mnuTrayQuit = mnuTray->addAction(QStringLiteral("&Quit"));
  mnuTrayQuit->setVisible(false);
}

void frmMain::layOutWindow() {
  setWindowTitle(QStringLiteral("Skiffway"));
  setWindowIcon(QIcon(QPixmap::fromImage(Logo())));
  mdiArea = new QMdiArea(this);
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea);
  // The size is given in twips and converted per axis; the menu bar's height is added on top so
  // the MDI area keeps the whole twip height.
  resize(forms::twipsToPixels(6975), forms::twipsToPixels(4830, Qt::Vertical) + menuBar()->sizeHint().height());
}

void frmMain::createControls() {
  placeOn(this, QStringLiteral(":/skiffway"), Logo());
  // Without Reg1 the settings get a null registry, and every WriteSetting then does nothing.
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr);
}

void frmMain::connectHandlers() {
  connect(mnuNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
  connect(mnuTrayNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
  connect(mnuOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
  connect(mnuTrayOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
  connect(mnuPref, &QAction::triggered, this, &frmMain::mnuPref_Click);
  connect(mnuQuit, &QAction::triggered, this, &frmMain::mnuQuit_Click);
  connect(mnuTrayQuit, &QAction::triggered, this, &frmMain::mnuQuit_Click);
  connect(mnuContents, &QAction::triggered, this, &frmMain::mnuContents_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuTrayAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuShow, &QAction::triggered, this, &frmMain::ShowMain);
  connect(mnuHide, &QAction::triggered, this, &frmMain::HideMain);
  if (Tray1) {
    Tray1->on(tray::kDblClick, [this](com::Args&) { ShowMain(); });
    Tray1->on(tray::kMouseUp, [this](com::Args& args) {
      // Only a right-button release pops up the tray menu, at the cursor; an event that carries no
      // arguments is ignored.
      if (!args.empty() && args[0].toLong() == tray::kRightButton) mnuTray->popup(QCursor::pos());
    });
  }
  if (About1) About1->on(about::kHiddenMenu, [this](com::Args&) { About1_HiddenMenu(); });
}

void frmMain::StartInState(int16_t state) {
  // 2 maximises, 1 minimises, and any other value gives a normal window.
  setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
  show();
  // A window shown minimised reports no change of state: hide it here as the change would.
  if (isMinimized() && Tray1) hide();
}

void frmMain::ApplyStartupStyle() {
  shell::ApplyStartupWindowStyle(*this);
  // Applying the shell's start style can leave the window minimised, so the tray rule is checked
  // here in the same way as in StartInState.
  if (isMinimized() && Tray1) hide();
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // Minimised, the window waits in the tray (when there is a tray icon to come back through).
  if (isMinimized()) {
    if (Tray1) hide();
  } else {
    // MainState never records 1: a minimise leaves the last normal (0) or maximised (2) value,
    // which ShowMain and the saved State later restore.
    MainState = isMaximized() ? 2 : 0;
  }
}

void frmMain::ShowMain() {
  show();
  // Restores from MainState rather than from the current state, so a window that was maximised
  // before going to the tray comes back maximised.
  setWindowState(MainState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
  raise();
  activateWindow();
  // Each outside call runs this body twice. The first pass sets shownum and calls again, and the
  // second clears it and returns, so shownum is false again afterwards.
  if (!shownum) {
    shownum = true;
    ShowMain();
  } else {
    shownum = false;
  }
}

void frmMain::HideMain() {
  // The OR keeps the maximised flag beside the minimised one; show() is needed because the window
  // may be hidden in the tray.
  setWindowState(windowState() | Qt::WindowMinimized);
  show();
  // Showing a minimised window changes no state: the minimise rule runs here instead.
  if (isMinimized() && Tray1) hide();
}

void frmMain::ShowBrowser(frmBrowser* window) {
  QMdiSubWindow* frame = mdiArea->addSubWindow(window);
  // The frame is deleted when it closes, and the browser goes with it as its widget.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(window->windowIcon());
  // A new window takes most of the frame, each a little lower and further right than the last.
  const QSize area = mdiArea->viewport()->size();
  // cascade_ gives offsets of 0, 24, 48, 72, 96 and 120 pixels and then starts again at 0, so the
  // seventh window sits where the first did.
  const int step = 24 * (cascade_++ % 6);
  // Three quarters of the viewport, but at least 360 by 300. An 800 by 600 viewport gives 600 by
  // 450; a 400 by 300 one gives 360 by 300.
  frame->resize(std::max(area.width() * 3 / 4, 360), std::max(area.height() * 3 / 4, 300));
  frame->move(step, step);
  // Opening a window while the frame is hidden in the tray or minimised brings the frame back
  // first.
  if (!isVisible() || isMinimized()) ShowMain();
  frame->show();
  // The window loads only after its frame is shown.
  window->Load();
}

std::vector<frmBrowser*> frmMain::Browsers() const {
  std::vector<frmBrowser*> windows;
  for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
    auto* window = qobject_cast<frmBrowser*>(frame->widget());
    // Frames whose widget is not a browser are skipped, and so are browsers already unloaded.
    if (window && !window->Unloaded()) windows.push_back(window);
  }
  return windows;
}

frmBrowser* frmMain::ActiveBrowser() const {
  QMdiSubWindow* frame = mdiArea->activeSubWindow();
  // activeSubWindow is null while the application is inactive; currentSubWindow still gives the
  // last one that was active.
  if (!frame) frame = mdiArea->currentSubWindow();
  if (auto* window = frame ? qobject_cast<frmBrowser*>(frame->widget()) : nullptr; window && !window->Unloaded())
    return window;
  // Falls back to the most recently opened live browser, or null when there is none.
  const auto windows = Browsers();
  return windows.empty() ? nullptr : windows.back();
}

void frmMain::mnuNew_Click() { modMain::NewWindow(QString()); }

void frmMain::mnuOpen_Click() { modMain::OpenLocation(); }

void frmMain::mnuPref_Click() {
  // The dialog lives on the stack and is destroyed when ShowModal returns.
  frmPref pref(*this);
  common::ShowModal(pref);
}

void frmMain::mnuQuit_Click() {
  // The tray icon goes first, and close() then runs closeEvent.
  SetInTray(false);
  close();
}

void frmMain::mnuContents_Click() {
  if (!Reg1) return;
  try {
    // The help file is looked up in the folder that the registry control reports as Shared. A
    // com::Error from either call is shown in a critical message box.
    const QString shared = reg::RegClient(Reg1->object()).GetAppData(QStringLiteral("Shared"), reg::EXE_path);
    shell::ShellExecute(this, QStringLiteral("open"), shared + QStringLiteral("zub3help.chm"), {}, {},
                        shell::SW_SHOWNORMAL);
  } catch (const com::Error& e) {
    forms::MsgBox(e.description, forms::vbCritical, forms::App::Title());
  }
}

void frmMain::mnuAbout_Click() {
  if (!About1) return;
  try {
    About1->call(about::kShowAbout);
  } catch (const com::Error& e) {
    forms::MsgBox(e.description, forms::vbCritical, forms::App::Title());
  }
}

frmHidOpt* frmMain::HiddenOptions() const { return hidOpt_.data(); }

void frmMain::About1_HiddenMenu() {
  // hidOpt_ is a QPointer and the dialog deletes itself on close, so after a close it is null and
  // a fresh dialog is built. An open dialog is only brought to the front.
  if (!hidOpt_) {
    hidOpt_ = new frmHidOpt(*this);
    hidOpt_->setAttribute(Qt::WA_DeleteOnClose);
  }
  hidOpt_->show();
  hidOpt_->raise();
  hidOpt_->activateWindow();
}

void frmMain::SetInTray(bool inTray) {
  if (!Tray1) return;
  try {
    // A failure here is only logged, so quitting and closing carry on.
    Tray1->let(tray::kInTray, inTray);
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The state is saved while the browser windows are still open, before they close.
  Form_QueryUnload();
  // Each browser window closes on its own (and the last one may end the program).
  for (QMdiSubWindow* frame : mdiArea->subWindowList()) frame->close();
  // An open options form would keep the program running without its main window.
  if (hidOpt_) hidOpt_->close();
  // Form_QueryUnload has already left the tray; this removes it again.
  Form_Unload();
  event->accept();
}

void frmMain::Form_QueryUnload() {
  try {
    // A failed write is logged and closing goes on.
    prop_->Set_State(MainState);
  } catch (const com::Error& e) {
    qWarning().noquote() << "the window state was not saved:" << e.description;
  }
  SetInTray(false);
}

void frmMain::Form_Unload() { SetInTray(false); }

}  // namespace skiffway
