/*
 * Builds the FTP client's window and handles everything outside the server session. The
 * constructor creates the four frames and places them in a scroll area. It then loads the images
 * and hosted controls, wires the handlers, and runs the load, which restores the saved server and
 * user and opens the library session. The session and connection handles belong to this window.
 * They are closed by stopWork, which both the close and the destructor reach, so a worker call in
 * progress is cancelled before the window goes. A busy depth nests begin and end pairs, and the
 * window's size is clamped to the screen when it is built and on each show.
 */
#include "programs/wharfling/forms/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/about/AboutClient.h"
#include "controls/folderbrowser/FolBrwClient.h"
#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "platform/foldertree/FileListBox.h"
#include "platform/foldertree/FolderTree.h"
#include "programs/common/SuiteControls.h"
#include "programs/common/TrayWindow.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "platform/forms/Runtime.h"
#include "programs/wharfling/Images.h"
#include "programs/wharfling/ModSHBrowse.h"
#include "programs/wharfling/modProp.h"
#include "programs/wharfling/modWinInet.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in a function at global
// scope, and the constructor calls it before any ":/" resource is read.
static void initWharflingResources() { Q_INIT_RESOURCE(wharfling); }

namespace wharfling {
// The order matters: the frames exist before layOutWindow places them. prop_ is made in
// createControls, before connectHandlers wires lambdas that call it. Form_Load runs last because
// its setText calls already fire those change handlers.
frmMain::frmMain(QWidget* parent) : QWidget(parent) {
  initWharflingResources();
  createServerFrame();
  createRemoteFrame();
  createLocalFrame();
  createModeFrame();
  layOutWindow();
  createControls();
  connectHandlers();
  Form_Load();
}

frmMain::~frmMain() {
  // Handles still open when the window goes without being closed (a test, or End).
  stopWork();
}

void frmMain::createServerFrame() {
  fraServer = new QGroupBox(QStringLiteral("Server Info"), this);
  txtServer = new QLineEdit(fraServer);
  txtUser = new QLineEdit(fraServer);
  txtPassword = new QLineEdit(fraServer);
  txtPassword->setEchoMode(QLineEdit::Password);
  chkAnon = new QCheckBox(QStringLiteral("Anonymous"), fraServer);
  cmdCon = new QPushButton(QStringLiteral("Connect"), fraServer);
  cmdDisconnect = new QPushButton(QStringLiteral("Disconnect"), fraServer);
  // This button is never shown, so only code clicks it; a click runs the connect step alone, with
  // no continuation.
  cmdConnect = new QPushButton(QStringLiteral("Connect"), fraServer);
  cmdConnect->setVisible(false);
  auto* grid = new QGridLayout(fraServer);
  grid->addWidget(new QLabel(QStringLiteral("Server"), fraServer), 0, 0);
  grid->addWidget(txtServer, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("User Name"), fraServer), 0, 2);
  grid->addWidget(txtUser, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Password"), fraServer), 0, 4);
  grid->addWidget(txtPassword, 0, 5);
  grid->addWidget(chkAnon, 0, 6);
  grid->addWidget(cmdCon, 0, 7);
  grid->addWidget(cmdDisconnect, 0, 8);
  // The server box gets twice the spare width that the user and password boxes get.
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(3, 1);
  grid->setColumnStretch(5, 1);
}

void frmMain::createRemoteFrame() {
  fraRemote = new QGroupBox(QStringLiteral("Remote"), this);
  TreeView1 = new forms::KeyedTreeView(fraRemote);
  ListView1 = new forms::KeyedListView(fraRemote);
  cmdGet = new QPushButton(QStringLiteral("Download -->"), fraRemote);
  auto* box = new QVBoxLayout(fraRemote);
  box->addWidget(TreeView1, 1);
  box->addWidget(ListView1, 1);
  box->addWidget(cmdGet, 0, Qt::AlignRight);
  // The menu is in no layout; eventFilter pops it up on a right-click over the file list.
  mnuView = new QMenu(QStringLiteral("View"), this);
  mnuViewLarge = mnuView->addAction(QStringLiteral("Large Icons"));
  mnuViewSmall = mnuView->addAction(QStringLiteral("Small Icons"));
  mnuViewLarge->setCheckable(true);
  mnuViewSmall->setCheckable(true);
  mnuViewLarge->setChecked(true);
}

void frmMain::createLocalFrame() {
  fraLocal = new QGroupBox(QStringLiteral("Local"), this);
  Dir1 = new foldertree::FolderTree(fraLocal);
  File1 = new foldertree::FileListBox(fraLocal);
  cmdPut = new QPushButton(QStringLiteral("<-- Upload"), fraLocal);
  auto* box = new QVBoxLayout(fraLocal);
  box->addWidget(Dir1, 1);
  box->addWidget(File1, 1);
  box->addWidget(cmdPut, 0, Qt::AlignLeft);
}

void frmMain::createModeFrame() {
  fraMode = new QGroupBox(QStringLiteral("Mode"), this);
  optBin = new QRadioButton(QStringLiteral("Binary"), fraMode);
  optAscii = new QRadioButton(QStringLiteral("Ascii"), fraMode);
  chkPassive = new QCheckBox(QStringLiteral("Passive FTP syntax"), fraMode);
  auto* box = new QHBoxLayout(fraMode);
  box->addWidget(optBin);
  box->addWidget(optAscii);
  box->addSpacing(12);
  box->addWidget(chkPassive);
  box->addStretch(1);
}

// The designed size; a smaller screen (or a larger scaling) gets a window that fits it, with
// scroll bars, so every control stays reachable.
constexpr QSize kDesignedSize(820, 600);

void frmMain::layOutWindow() {
  setWindowTitle(QStringLiteral("Tallowby Wharfling"));
  // These widgets have no parent yet; the layouts reparent them into content when they are added.
  lblStat = new QLabel(QStringLiteral("Status"));
  lblStat->setFrameShape(QFrame::StyledPanel);
  lblStat->setFrameShadow(QFrame::Sunken);
  barBusy = new QProgressBar;
  barBusy->setRange(0, 0);  // no end known: the bar just moves
  barBusy->setTextVisible(false);
  barBusy->setFixedWidth(120);
  barBusy->setVisible(false);
  lblProgress = new QLabel;
  lblProgress->setVisible(false);
  cmdAbout = new QPushButton(QStringLiteral("About"));
  cmdexit = new QPushButton(QStringLiteral("Exit"));
  auto* sides = new QHBoxLayout;
  sides->addWidget(fraRemote, 1);
  sides->addWidget(fraLocal, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(fraMode, 1);
  bottom->addWidget(cmdAbout);
  bottom->addWidget(cmdexit);
  auto* status = new QHBoxLayout;
  status->addWidget(lblStat, 1);
  status->addWidget(lblProgress);
  status->addWidget(barBusy);
  // With widgetResizable, content fills the viewport, and scroll bars appear only when the fixed
  // window is smaller than content's minimum size.
  auto* content = new QWidget;
  auto* window = new QVBoxLayout(content);
  window->addWidget(fraServer);
  window->addLayout(sides, 1);
  window->addLayout(bottom);
  window->addLayout(status);
  // Holds the controls when the screen is smaller than the window.
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroller);
  progressTimer_.setInterval(200);  // a steady rate, not once per folder
  // showProgress reads foldersListed_, an atomic that the tree load updates from the worker
  // thread.
  connect(&progressTimer_, &QTimer::timeout, this, &frmMain::showProgress);
  fitToScreen();
}

// One fixed size, as designed, unless the screen's free area is smaller.
void frmMain::fitToScreen() {
  // A widget that is not yet placed may have no screen, so the primary screen is used.
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  QSize size = kDesignedSize;
  if (shown) {
    // Before the first show the frame is not known: leave room for a usual title bar.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(8, 40);
    const QSize free = shown->availableGeometry().size() - frame;
    // With an available area of 800x600 before the first show, free is 792x560, so the window
    // becomes 792x560. With 1920x1040, the designed 820x600 is kept. It never goes below 200x150.
    size = size.boundedTo(free).expandedTo(QSize(200, 150));
  }
  // A fixed size means the user cannot resize the window; the scroll area absorbs any shortfall.
  setFixedSize(size);
  // A window that lies partly outside the available area is moved to its top-left corner.
  if (isVisible() && shown && !shown->availableGeometry().contains(frameGeometry()))
    move(shown->availableGeometry().topLeft());
}

void frmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Sizing is done again on show, when the real frame size and screen are known.
  fitToScreen();
}

void frmMain::createControls() {
  // Both lists hold the same image keys at two sizes: 16 pixels for the tree and the list's small
  // icons, 32 for the list's large icons and the window icon.
  LoadImages(ImageList1);
  LoadImages(ImageList2);
  setWindowIcon(ImageList2.icon(QStringLiteral("root")));
  TreeView1->setImageList(&ImageList1);
  ListView1->setIcons(&ImageList2);
  ListView1->setSmallIcons(&ImageList1);
  // The logo and the tray picture are the server image.
  placeOn(this, QStringLiteral(":/wharfling"), ImageList2.icon(QStringLiteral("root")).pixmap(32).toImage());
  // The property store gets the registry control's object when Reg1 exists, and a null object
  // otherwise.
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr);
}

void frmMain::connectHandlers() {
  connect(cmdCon, &QPushButton::clicked, this, &frmMain::cmdCon_Click);
  // A lambda is used because clicked passes a bool, while cmdConnect_Click takes a continuation;
  // here it gets none.
  connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
  connect(cmdDisconnect, &QPushButton::clicked, this, &frmMain::cmdDisconnect_Click);
  connect(cmdGet, &QPushButton::clicked, this, &frmMain::cmdGet_Click);
  connect(cmdPut, &QPushButton::clicked, this, &frmMain::cmdPut_Click);
  connect(cmdAbout, &QPushButton::clicked, this, &frmMain::cmdAbout_Click);
  connect(cmdexit, &QPushButton::clicked, this, &frmMain::cmdexit_Click);
  connect(chkAnon, &QCheckBox::clicked, this, &frmMain::chkAnon_Click);
  connect(optBin, &QRadioButton::clicked, this, &frmMain::optBin_Click);
  connect(optAscii, &QRadioButton::clicked, this, &frmMain::optAscii_Click);
  // Enter moves from server to user to password, and Enter in the password box logs on.
  connect(txtServer, &QLineEdit::returnPressed, txtUser, qOverload<>(&QWidget::setFocus));
  connect(txtUser, &QLineEdit::returnPressed, txtPassword, qOverload<>(&QWidget::setFocus));
  connect(txtPassword, &QLineEdit::returnPressed, this, &frmMain::cmdCon_Click);
  // Every change is stored, including the setText in Form_Load and the clears in Form_Unload.
  connect(txtServer, &QLineEdit::textChanged, this, [this](const QString& text) { prop_->Set_Server(text); });
  connect(txtUser, &QLineEdit::textChanged, this, [this](const QString& text) { prop_->Set_Username(text); });
  connect(TreeView1, &forms::KeyedTreeView::nodeClick, this, &frmMain::TreeView1_Click);
  connect(ListView1, &QListWidget::itemDoubleClicked, this, &frmMain::ListView1_DblClick);
  // The filter goes on the viewport because mouse presses in a list land there, not on the list
  // itself.
  ListView1->viewport()->installEventFilter(this);
  connect(File1, &foldertree::FileListBox::dblClick, this, &frmMain::File1_DblClick);
  connect(Dir1, &foldertree::FolderTree::folderChosen, this, &frmMain::Dir1_FolderChosen);
  connect(mnuViewLarge, &QAction::triggered, this, &frmMain::mnuViewLarge_Click);
  connect(mnuViewSmall, &QAction::triggered, this, &frmMain::mnuViewSmall_Click);
  // The tray control may be absent; a double-click with the left button restores the window.
  if (Tray1)
    Tray1->on(tray::kDblClick, [this](com::Args& args) {
      if (!args.empty() && args[0].toLong() == tray::kLeftButton) ShowMain();
    });
}

void frmMain::Form_Load() {
  // The status module is reset before the first SetStatus, because ErrorOut reads the last status
  // it kept.
  modWinInet::reset();
  SetStatus(kStatusCleared);
  prop_->Set_EXEname(forms::App::EXEName());
  prop_->Set_EXELoc(forms::App::Path());
  txtServer->setText(prop_->Get_Server());
  txtUser->setText(prop_->Get_Username());
  txtPassword->clear();
  chkAnon->setChecked(prop_->Get_Anon());
  chkAnon_Click();
  hOpen_ = 0;
  hConnection_ = 0;
  connected_ = false;
  chkPassive->setChecked(true);
  optBin->setChecked(true);
  transferType_ = inet::FTP_TRANSFER_TYPE_BINARY;
  // If this fails, hOpen_ stays 0, and cmdConnect_Click then skips straight to its continuation on
  // every log-on.
  hOpen_ = inet::InternetOpen(QStringLiteral("Tallowby Wharfling"), inet::INTERNET_OPEN_TYPE_DIRECT, {}, {}, 0);
  if (!hOpen_) ErrorOut(inet::GetLastError(), QStringLiteral("InternetOpen"));
  // The local side starts in the person's home folder.
  Dir1->chooseFolder(QDir::homePath());
}

void frmMain::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QWidget::closeEvent(event);
}

void frmMain::stopWork() {
  // The flag is raised before the handles close, so the tree load given this flag can stop between
  // folders.
  stopTreeLoad_ = true;
  // Closing the connection cancels the call the worker is in; closing the session also cancels
  // a log-on that has no connection handle yet.
  if (hConnection_) inet::InternetCloseHandle(hConnection_);
  if (hOpen_) inet::InternetCloseHandle(hOpen_);
  hConnection_ = 0;
  hOpen_ = 0;
  work_.stop();
  progressTimer_.stop();
  // busy() is false from here on, so the handlers accept commands again.
  busyDepth_ = 0;
}

void frmMain::Form_Unload() {
  stopWork();
  // The tree's root node is keyed by sessionServer_, which was frozen at log-on.
  if (connected_ && TreeView1->contains(sessionServer_)) TreeView1->remove(sessionServer_);
  connected_ = false;
  // Emptying the boxes stores empty Server and Username through their change handling.
  txtServer->clear();
  txtUser->clear();
  txtPassword->clear();
}

void frmMain::changeEvent(QEvent* event) {
  // The tray handling is told whether a tray control exists to minimize into.
  if (event->type() == QEvent::WindowStateChange) trayWindow_.stateChanged(*this, Tray1 != nullptr);
  QWidget::changeEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The press is not consumed: the base filter returns false, so the list still gets it.
    if (mouse->button() == Qt::RightButton) mnuView->popup(mouse->globalPosition().toPoint());
  }
  return QWidget::eventFilter(watched, event);
}

void frmMain::ShowMain() { trayWindow_.restore(*this); }

void frmMain::HideMain() { setWindowState(windowState() | Qt::WindowMinimized); }

// modWinInet keeps the code; ErrorOut checks it to stay silent during a tree load.
void frmMain::SetStatus(int32_t code) { modWinInet::SetStatus(lblStat, code); }

// The server boxes go too: the log-on reads them as it goes on.
void frmMain::setCommandsEnabled(bool enabled) {
  // Disabling fraServer also disables every box and button inside it.
  for (QWidget* command : {static_cast<QWidget*>(fraServer), static_cast<QWidget*>(cmdGet),
                           static_cast<QWidget*>(cmdPut), static_cast<QWidget*>(TreeView1),
                           static_cast<QWidget*>(ListView1), static_cast<QWidget*>(File1)})
    command->setEnabled(enabled);
}

void frmMain::beginBusy() {
  // Only the first begin changes the look. For example, cmdCon_Click (depth 1) and the connect
  // step (depth 2) both begin, the connect's end drops the depth to 1, and the window stays busy
  // until loadTreeAfterLogOn's last step.
  if (busyDepth_++ > 0) return;
  setCursor(Qt::BusyCursor);
  barBusy->setVisible(true);
  lblProgress->setVisible(true);
  setCommandsEnabled(false);
}

void frmMain::endBusy() {
  // An extra end at depth 0, such as one after stopWork's reset, is ignored, so the depth never
  // goes negative.
  if (busyDepth_ == 0 || --busyDepth_ > 0) return;
  unsetCursor();
  barBusy->setVisible(false);
  lblProgress->setVisible(false);
  lblProgress->clear();
  setCommandsEnabled(true);
}

void frmMain::showProgress() {
  const int listed = foldersListed_;
  lblProgress->setText(listed == 1 ? QStringLiteral("1 folder") : QStringLiteral("%1 folders").arg(listed));
}

void frmMain::chkAnon_Click() {
  // A partly checked box is stored as not anonymous and leaves the user and password boxes as they
  // are.
  const bool anonymous = chkAnon->checkState() == Qt::Checked;
  prop_->Set_Anon(anonymous);
  if (chkAnon->checkState() == Qt::PartiallyChecked) return;
  txtUser->setEnabled(!anonymous);
  txtPassword->setEnabled(!anonymous);
  if (anonymous) {
    txtUser->setText(QStringLiteral("Anonymous"));
    // Both boxes are filled because cmdCon_Click refuses an empty user or password.
    txtPassword->setText(QStringLiteral("odlz@uvbqclzmost"));
  } else {
    txtUser->clear();
    txtPassword->clear();
  }
}

void frmMain::mnuViewLarge_Click() {
  ListView1->setView(forms::lvwIcon);
  mnuViewLarge->setChecked(true);
  mnuViewSmall->setChecked(false);
}

void frmMain::mnuViewSmall_Click() {
  ListView1->setView(forms::lvwList);
  mnuViewSmall->setChecked(true);
}

void frmMain::Dir1_FolderChosen(const foldertree::Folder& folder) {
  const QString previous = File1->path();
  // If the refresh fails or the file list rejects the path, the path comes from SpecialFolderPath,
  // given the folder's display name and the list's previous path.
  if (folder.refresh() && File1->setPath(folder.path)) return;
  File1->setPath(SpecialFolderPath(folder.displayName, previous));
}

void frmMain::cmdAbout_Click() {
  // Without an about control the button does nothing; a com::Error from the hosted call is shown
  // as a message.
  if (!About1) return;
  try {
    About1->call(about::kShowAbout);
  } catch (const com::Error& e) {
    forms::MsgBox(e.description, forms::vbOKOnly, forms::App::Title());
  }
}

// End does not return, which matches the [[noreturn]] in the declaration.
void frmMain::cmdexit_Click() { forms::End(); }

}  // namespace wharfling
