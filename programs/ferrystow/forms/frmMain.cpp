/*
 * Builds the wizard's window. The constructor runs its steps in a fixed order: pages, status bar,
 * tray menu, layout, hosted controls and archive objects, signal connections, then Form_Load.
 * layOutWindow needs the pages and the status bar made first. connectHandlers needs clsZip,
 * clsUnzip and the hosted controls. Form_Load needs prop_. The file also refuses or confirms
 * closing the window, shows and hides it from the tray, and creates the hidden options dialog on
 * demand.
 */
#include "programs/ferrystow/forms/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/about/AboutClient.h"
#include "controls/folderbrowser/FolBrwClient.h"
#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/SuiteControls.h"
#include "programs/common/TrayWindow.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedStatusBar.h"
#include "programs/ferrystow/Images.h"
#include "programs/ferrystow/forms/ProgressDisplay.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/forms/frmHidOpt.h"
#include "programs/ferrystow/modGen.h"
#include "programs/ferrystow/modProp.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this file-scope wrapper lets the
// constructor in ferrystow call it.
static void initFerrystowResources() { Q_INIT_RESOURCE(ferrystow); }

namespace ferrystow {
frmMain::frmMain(QWidget* parent) : QWidget(parent) {
  // Registers the compiled-in resources before anything below reads them.
  initFerrystowResources();
  createPages();
  createStatusBar();
  createTrayMenu();
  layOutWindow();
  createControls();
  connectHandlers();
  Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::createPages() {
  pages = new QStackedWidget(this);
  pagWelc = new WelcomePage(pages);
  pagFolder = new FolderPage(pages);
  pagFile = new FilePage(pages);
  pagReview = new ReviewPage(pages);
  pagProcessing = new ProcessingPage(pages);
  pagFinish = new FinishPage(pages);
  // The pages are added in step order. The casts give the initializer list one element type.
  for (QWidget* page : {static_cast<QWidget*>(pagWelc), static_cast<QWidget*>(pagFolder),
                        static_cast<QWidget*>(pagFile), static_cast<QWidget*>(pagReview),
                        static_cast<QWidget*>(pagProcessing), static_cast<QWidget*>(pagFinish)})
    pages->addWidget(page);
  // The processing page's list and bar are driven through this one display object.
  progress_ = new ProgressDisplay(pagProcessing->lstProgress, pagProcessing->prgProgress, this);
}

void frmMain::createStatusBar() {
  StatusBar1 = new forms::KeyedStatusBar(this);
  StatusBar1->addPanel(QStringLiteral("about"), QStringLiteral("About"));
  StatusBar1->addPanel(QStringLiteral("pref"), QStringLiteral("Prefrences"));
  // The unnamed third panel stretches over the free width; SetStatus writes to it by index 3, so
  // it must stay third.
  StatusBar1->addPanel(QString(), QString(), 1);
  StatusBar1->addPanel(QStringLiteral("back"), QStringLiteral("< Back"));
  StatusBar1->addPanel(QStringLiteral("next"), QStringLiteral("Next >"));
  // Panels are numbered from 1, up to panelCount inclusive.
  for (int i = 1; i <= StatusBar1->panelCount(); ++i) {
    forms::StatusBarPanel* panel = StatusBar1->panel(i);
    panel->setMargin(3);
    // Only keyed panels act as buttons: they get a minimum width of 64 and centred text.
    if (!panel->key().isEmpty()) {
      panel->setMinimumWidth(64);
      panel->setAlignment(Qt::AlignCenter);
      // "pref" answers no click: no hand that promises one.
      if (panel->key() != QLatin1String("pref")) panel->setCursor(Qt::PointingHandCursor);
    }
  }
}

void frmMain::createTrayMenu() {
  mnuTray = new QMenu(this);
  mnuTrayShow = mnuTray->addAction(QStringLiteral("Show"));
  mnuTrayHide = mnuTray->addAction(QStringLiteral("Hide"));
  mnuTrayAbout = mnuTray->addAction(QStringLiteral("About"));
  mnuTray->addSeparator();
  mnuTrayExit = mnuTray->addAction(QStringLiteral("Exit"));
}

void frmMain::layOutWindow() {
  setWindowTitle(forms::App::Title());
  setWindowIcon(QIcon(QPixmap::fromImage(Logo())));
  imgBanner = new QLabel(this);
  imgBanner->setPixmap(QPixmap::fromImage(Banner()));
  imgBanner->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 12, 0);
  middle->addWidget(imgBanner);
  middle->addSpacing(8);
  middle->addWidget(pages, 1);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addLayout(middle, 1);
  window->addWidget(StatusBar1);
  // One fixed size, centred on the screen.
  setFixedSize(600, 400);
  // Moves the window so its centre lands on the centre of the screen's available area; nothing
  // moves when no screen is known.
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void frmMain::createControls() {
  // Reg1 is read on the next line, so this call has to come before it.
  placeOn(this, QStringLiteral(":/ferrystow"), Logo());
  // modProp gets the registry control's object, or null when there is no Reg1.
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr);
  clsZip = new cZip(this);
  clsUnzip = new cUnzip(this);
}

void frmMain::connectHandlers() {
  connect(StatusBar1, &forms::KeyedStatusBar::panelClick, this, &frmMain::StatusBar1_PanelClick);
  connect(pagWelc->optBackup, &QRadioButton::toggled, this, &frmMain::optMode_Toggled);
  connect(pagFolder->cmdBrowse, &QPushButton::clicked, this, &frmMain::cmdBrowse_Click);
  connect(pagFile->cmdFile, &QPushButton::clicked, this, &frmMain::cmdFile_Click);
  connect(pagFolder->txtFolder, &QLineEdit::textChanged, this, &frmMain::UpdatePending);
  connect(pagFile->txtFile, &QLineEdit::textChanged, this, &frmMain::UpdatePending);
  connect(pagFolder->txtFolder, &QLineEdit::returnPressed, this, &frmMain::Next);
  connect(pagFile->txtFile, &QLineEdit::returnPressed, this, &frmMain::Next);
  // The progress number is dropped; only the text goes on, through AddProgress, which rewrites
  // backslashes.
  connect(clsZip, &cZip::Progress, this, [this](int, const QString& text) { AddProgress(text); });
  // Only the zip reports a percentage; a restore leaves the bar in its busy state.
  connect(clsZip, &cZip::ProgressPercent, progress_, &ProgressDisplay::setPercent);
  connect(clsUnzip, &cUnzip::Progress, this, [this](int, const QString& text) { AddProgress(text); });
  // Renamed or skipped entries are collected into changes_ for the finish page.
  connect(clsUnzip, &cUnzip::EntryChanged, this, &frmMain::clsUnzip_EntryChanged);
  connect(clsUnzip, &cUnzip::PasswordRequest, this, &frmMain::clsUnzip_PasswordRequest);
  connect(mnuTrayShow, &QAction::triggered, this, &frmMain::ShowMain);
  connect(mnuTrayHide, &QAction::triggered, this, &frmMain::HideMain);
  connect(mnuTrayAbout, &QAction::triggered, this, [this] {
    if (forms::StatusBarPanel* about = StatusBar1->panel(QStringLiteral("about"))) StatusBar1_PanelClick(about);
  });
  // A run cannot be stopped halfway: Exit during one is refused, as closing the window is.
  connect(mnuTrayExit, &QAction::triggered, this, [this] {
    if (!running_) common::EndProgram();
  });
  // The tray and about controls may be absent; their events are wired only when they exist.
  if (Tray1) {
    Tray1->on(tray::kDblClick, [this](com::Args&) { ShowMain(); });
    Tray1->on(tray::kMouseUp, [this](com::Args& args) {
      // The tray menu opens only when the first argument is the right-button code.
      if (!args.empty() && args[0].toLong() == tray::kRightButton) mnuTray->popup(QCursor::pos());
    });
  }
  if (About1) About1->on(about::kHiddenMenu, [this](com::Args&) { ShowHiddenOptions(); });
}

void frmMain::Form_Load() {
  // The welcome page starts in the stored mode only when asked to; else on backup.
  if (!prop_->Get_UseDefault()) prop_->Set_Mode(QStringLiteral("0"));
  // Read back after the reset above, so this is "0" unless the stored mode is wanted.
  const QString mode = Mode();
  // A stored mode other than "0" or "1" leaves both buttons unchecked.
  pagWelc->optBackup->setChecked(mode == QLatin1String("0"));
  pagWelc->optRestore->setChecked(mode == QLatin1String("1"));
  // Applied after the buttons are set, so a disabled mode's button can still show as checked.
  ApplyModeSettings();
  ShowPage(pagWelc);
  step_ = QStringLiteral("welc");
  SetBackEnabled(false);
  SetStatus(QString());
}

// A mode switched off in the hidden options cannot be chosen.
void frmMain::ApplyModeSettings() {
  pagWelc->optBackup->setEnabled(prop_->Get_Mode0_en());
  pagWelc->optRestore->setEnabled(prop_->Get_Mode1_en());
}

void frmMain::optMode_Toggled() {
  // Reads both buttons rather than the signal's value; with neither checked, the stored mode stays
  // as it was.
  if (pagWelc->optBackup->isChecked())
    prop_->Set_Mode(QStringLiteral("0"));
  else if (pagWelc->optRestore->isChecked())
    prop_->Set_Mode(QStringLiteral("1"));
}

void frmMain::ShowMain() { trayWindow_.restore(*this); }

void frmMain::HideMain() { hide(); }

void frmMain::changeEvent(QEvent* event) {
  // The tray helper is told whether a tray icon exists, which decides what minimising does.
  if (event->type() == QEvent::WindowStateChange) trayWindow_.stateChanged(*this, Tray1 != nullptr);
  QWidget::changeEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The archive classes cannot be stopped halfway: a close during a run is refused.
  if (running_) {
    event->ignore();
    return;
  }
  // On the welcome and finish pages the window closes without asking; on the pages in between it
  // asks first.
  if (step_ != QLatin1String("welc") && step_ != QLatin1String("finish")) {
    if (forms::MsgBox(QStringLiteral("Are you sure you want to quit"), forms::vbYesNo | forms::vbQuestion,
                      forms::App::Title()) != forms::vbYes) {
      event->ignore();
      return;
    }
  }
  // The tray icon is removed only once the close is certain.
  Form_Unload();
  event->accept();
}

void frmMain::Form_Unload() { removeTrayIcon(); }

frmHidOpt* frmMain::HiddenOptions() const { return hidOpt_.data(); }

void frmMain::ShowHiddenOptions() {
  // hidOpt_ is a QPointer, so it becomes null once the dialog deletes itself on close. The next
  // call then builds a fresh dialog that reads the current settings.
  if (!hidOpt_) {
    hidOpt_ = new frmHidOpt(*prop_, this);
    hidOpt_->setAttribute(Qt::WA_DeleteOnClose);
    // The reset unloads this window: let the options form's click finish first.
    connect(hidOpt_, &frmHidOpt::optionsSaved, this, &frmMain::ApplyModeSettings);
    connect(hidOpt_, &frmHidOpt::resetRequested, this, [] { modGen::ResetToFactoryDefaults(); }, Qt::QueuedConnection);
  }
  // show() does not block. raise and activateWindow bring an already open dialog to the front.
  hidOpt_->show();
  hidOpt_->raise();
  hidOpt_->activateWindow();
}

}  // namespace ferrystow
