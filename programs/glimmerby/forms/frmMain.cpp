/*
 * Main window of the viewer: a workspace of picture windows (frmPic) with menus, a status bar, a
 * tray menu and hosted controls. The constructor builds these in a fixed order because later steps
 * use earlier members: the tray menu reuses mnuPaste and mnuAbout, layOutWindow adds to mnuWindow,
 * and connectHandlers needs mdiArea and Tray1. Picture windows come from NewPicWindow, appear
 * through ShowPicWindow and report back through WindowUnloaded, which keeps openCount_ and the
 * count panel in step. UpdateMenus enables items from the active picture and busy_. Closing asks
 * every picture window first and goes ahead only when none stays loaded.
 */
#include "programs/glimmerby/forms/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "controls/about/AboutClient.h"
#include "controls/folderbrowser/FolBrwClient.h"
#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "platform/forms/App.h"
#include "platform/forms/KeyedStatusBar.h"
#include "programs/common/SuiteControls.h"
#include "programs/glimmerby/Images.h"
#include "programs/glimmerby/forms/frmPic.h"
#include "programs/glimmerby/modProp.h"

// Kept outside the namespace, since Q_INIT_RESOURCE cannot be used inside one; the constructor
// calls it first so the ":/glimmerby" resources exist before createControls reads them.
static void initGlimmerbyResources() { Q_INIT_RESOURCE(glimmerby); }

namespace glimmerby {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  initGlimmerbyResources();
  createMenus();
  createStatusBar();
  createImageList();
  createTrayMenu();
  layOutWindow();
  createControls();
  connectHandlers();
  Form_Load();
}

frmMain::~frmMain() {
  // The picture windows unload while this window still stands.
  for (frmPic* pic : PicWindows()) pic->Form_Unload();
}

void frmMain::createMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuOpen = mnuFile->addAction(QStringLiteral("&Open..."));
  mnuOpen->setShortcut(QKeySequence::Open);
  mnuSave = mnuFile->addAction(QStringLiteral("&Save As..."));
  mnuSave->setShortcut(QKeySequence::Save);
  mnuPrint = mnuFile->addAction(QStringLiteral("&Print..."));
  mnuPrint->setShortcut(QKeySequence::Print);
  mnuFile->addSeparator();
  mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
  mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
  mnuCopy = mnuEdit->addAction(QStringLiteral("&Copy"));
  mnuCopy->setShortcut(QKeySequence::Copy);
  mnuPaste = mnuEdit->addAction(QStringLiteral("&Paste"));
  mnuPaste->setShortcut(QKeySequence::Paste);
  mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuAbout = mnuHelp->addAction(QStringLiteral("&About Glimmerby..."));
}

void frmMain::createStatusBar() {
  SBar = new forms::KeyedStatusBar(this);
  // Panels are later reached by index in the order added: 1 is the path, 2 the count.
  SBar->addPanel(QStringLiteral("path"), QString(), 1);
  SBar->addPanel(QStringLiteral("count"), QString());
  // Plain text, so characters in a path are never read as markup.
  SBar->panel(1)->setTextFormat(Qt::PlainText);
  SBar->panel(1)->setMinimumWidth(80);
  // A long path is elided in the middle by the label's width; the whole path is in the tooltip.
  SBar->panel(1)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setStatusBar(SBar);
}

void frmMain::createImageList() {
  for (const QString& key : PictureKindKeys()) imlPicIcons.add(key, PictureKindIcon(key));
}

void frmMain::createTrayMenu() {
  mnuTray = new QMenu(this);
  mnuTrayShow = mnuTray->addAction(QStringLiteral("Show"));
  mnuTrayHide = mnuTray->addAction(QStringLiteral("Hide"));
  mnuTrayOpen = mnuTray->addAction(QStringLiteral("Open..."));
  // Paste and About are the same actions as in the menu bar, so UpdateMenus enables or disables
  // them in the tray too.
  mnuTray->addAction(mnuPaste);
  mnuTray->addAction(mnuAbout);
  mnuTray->addSeparator();
  mnuTrayExit = mnuTray->addAction(QStringLiteral("Exit"));
}

void frmMain::layOutWindow() {
  setWindowTitle(forms::App::Title());
  setWindowIcon(QIcon(QPixmap::fromImage(Logo())));
  mdiArea = new QMdiArea(this);
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
  setCentralWidget(mdiArea);
  QAction* cascade = mnuWindow->addAction(QStringLiteral("&Cascade"));
  connect(cascade, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
  QAction* tile = mnuWindow->addAction(QStringLiteral("&Tile"));
  connect(tile, &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);
  // Fits a 1280 x 800 screen at 150%.
  resize(800, 480);
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void frmMain::createControls() {
  placeOn(this, QStringLiteral(":/glimmerby"), Logo());
  // modProp gets the registry object, or null when no Reg1 control was placed.
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr);
}

void frmMain::connectHandlers() {
  connect(mnuOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
  connect(mnuTrayOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
  connect(mnuSave, &QAction::triggered, this, &frmMain::mnuSave_Click);
  connect(mnuPrint, &QAction::triggered, this, &frmMain::mnuPrint_Click);
  connect(mnuCopy, &QAction::triggered, this, &frmMain::mnuCopy_Click);
  connect(mnuPaste, &QAction::triggered, this, &frmMain::mnuPaste_Click);
  connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
  connect(mnuTrayExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuTrayShow, &QAction::triggered, this, &frmMain::ShowMain);
  connect(mnuTrayHide, &QAction::triggered, this, &frmMain::HideMain);
  // The window is null when nothing is active; the path is cleared only if no picture window is
  // still active or current.
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    if (auto* pic = window ? qobject_cast<frmPic*>(window->widget()) : nullptr)
      pic->Form_Activate();
    else if (!ActivePic())
      SetStatusPath(QString());
    UpdateMenus();
  });
  if (Tray1) {
    Tray1->on(tray::kDblClick, [this](com::Args&) { ShowMain(); });
    Tray1->on(tray::kMouseUp, [this](com::Args& args) {
      // Only a right-button release opens the tray menu; an event with no arguments is ignored.
      if (!args.empty() && args[0].toLong() == tray::kRightButton) mnuTray->popup(QCursor::pos());
    });
  }
}

void frmMain::Form_Load() {
  UpdateMenus();
  UpdateCount();
}

void frmMain::UpdateMenus() {
  const bool hasPic = ActivePic() != nullptr;
  // While busy_ is set, every item that starts work is off, whatever picture is active.
  mnuSave->setEnabled(hasPic && !busy_);
  mnuPrint->setEnabled(hasPic && !busy_);
  mnuCopy->setEnabled(hasPic && !busy_);
  mnuOpen->setEnabled(!busy_);
  mnuPaste->setEnabled(!busy_);
}

void frmMain::UpdateCount() {
  // One picture reads "1 picture"; 0 or 3 read "0 pictures" and "3 pictures".
  SBar->panel(2)->setText(openCount_ == 1 ? QStringLiteral("1 picture") : QStringLiteral("%1 pictures").arg(openCount_));
}

void frmMain::ShowMain() { trayWindow_.restore(*this); }

void frmMain::HideMain() { hide(); }

frmPic* frmMain::ActivePic() const {
  QMdiSubWindow* window = mdiArea->activeSubWindow();
  // activeSubWindow is null while the workspace lacks focus; currentSubWindow still names the last
  // active one.
  if (!window) window = mdiArea->currentSubWindow();
  return window ? qobject_cast<frmPic*>(window->widget()) : nullptr;
}

QList<frmPic*> frmMain::PicWindows() const {
  QList<frmPic*> pics;
  for (QMdiSubWindow* window : mdiArea->subWindowList())
    if (auto* pic = qobject_cast<frmPic*>(window->widget()); pic && !pic->Unloaded()) pics << pic;
  return pics;
}

frmPic* frmMain::NewPicWindow() {
  auto* pic = new frmPic(*this);
  QMdiSubWindow* frame = mdiArea->addSubWindow(pic);
  // The frame is deleted once closed; the filter lets the picture see its frame's events.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->installEventFilter(pic);
  // The count rises when a window is created, not when shown; WindowUnloaded lowers it.
  ++openCount_;
  UpdateCount();
  return pic;
}

void frmMain::ShowPicWindow(frmPic* pic) {
  pic->Frame()->show();
  pic->Form_Resize();
  mdiArea->setActiveSubWindow(pic->Frame());
  // Form_Activate is called here directly as well as from the activation handler.
  pic->Form_Activate();
  UpdateMenus();
}

void frmMain::WindowUnloaded(frmPic*) {
  --openCount_;
  UpdateCount();
  UpdateMenus();
}

void frmMain::SetStatusPath(const QString& path) {
  statusPath_ = path;
  forms::StatusBarPanel* panel = SBar->panel(1);
  panel->setToolTip(path);
  // The text is cut in the middle to the panel width less 8 px, never under 40 px: a 300 px panel
  // gets 292 px of text.
  panel->setText(panel->fontMetrics().elidedText(path, Qt::ElideMiddle, std::max(40, panel->width() - 8)));
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The full path is kept in statusPath_, so a new width cuts it afresh.
  SetStatusPath(statusPath_);
}

void frmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) trayWindow_.stateChanged(*this, Tray1 != nullptr);
  QMainWindow::changeEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Each pasted picture asks its question; one kept open keeps this window open.
  closing_ = true;
  mdiArea->closeAllSubWindows();
  closing_ = false;
  // Any picture still loaded means one refused to close, so this window stays open.
  if (!PicWindows().isEmpty()) {
    event->ignore();
    return;
  }
  // The tray icon goes only once the close is accepted.
  Form_Unload();
  event->accept();
}

void frmMain::Form_Unload() { removeTrayIcon(); }

void frmMain::UnloadNow() {
  for (frmPic* pic : PicWindows()) {
    QMdiSubWindow* frame = pic->Frame();
    // Each picture unloads and its frame is deleted directly, with no close event and so no
    // question asked.
    pic->Form_Unload();
    delete frame;
  }
  Form_Unload();
}

}  // namespace glimmerby
