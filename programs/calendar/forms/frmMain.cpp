/*
 * The calendar's main window: a month calendar, date and notes boxes and a grid all bound to one
 * hidden data control over CalInfo, with Today, Delete and Print buttons, menus and a tray menu.
 * The constructor's order matters. Suite controls are placed before handlers are connected,
 * because the tray and About hooks are added only when Tray1 and About1 exist, and modProp is
 * built from Reg1 at that same step. Choosing days, deleting, printing and file commands are
 * handed to modActions, modFile and modPrint. Unloading runs once, shared by the close event and
 * the destructor.
 */
#include "programs/calendar/forms/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/about/AboutClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/calendar/MonthCalendar.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/SuiteLogo.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/calendar/forms/frmHidOpt.h"
#include "programs/calendar/modActions.h"
#include "programs/calendar/modFile.h"
#include "programs/calendar/modPrint.h"
#include "programs/calendar/modProp.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/SuiteControls.h"

// Kept at global scope, because Q_INIT_RESOURCE can't be used inside a namespace.
static void initCalendarResources() { Q_INIT_RESOURCE(calendar); }

namespace calendarapp {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  // The resources are registered before placeSuiteControls reads ":/calendar".
  initCalendarResources();
  createControls();
  createMenus();
  layOutWindow();
  placeSuiteControls();
  connectHandlers();
  Form_Load();
}

frmMain::~frmMain() { Form_Unload(); }

void frmMain::createControls() {
  Cal1 = new calendar::MonthCalendar(this);
  Data1 = new data::DataControl(this);
  Data1->setConnect(QStringLiteral("Access"));
  Data1->setRecordSource(QStringLiteral("CalInfo"));
  Data1->setVisible(false);
  txtDate = new data::BoundTextBox(this);
  txtDate->setDataSource(Data1);
  txtDate->setDataField(QStringLiteral("Date"));
  txtDetails = new data::BoundTextBox(this, true);
  txtDetails->setDataSource(Data1);
  txtDetails->setDataField(QStringLiteral("Details"));
  cmdToday = new QPushButton(QStringLiteral("Today"), this);
  cmdDelete = new QPushButton(QStringLiteral("Delete Entry"), this);
  cmdPrint = new QPushButton(QStringLiteral("Print Entry"), this);
  DBGrid = new data::BoundGrid(this);
  DBGrid->setDataSource(Data1);
  // The Date column is shown in the "Short Date" format.
  DBGrid->AddColumn(QStringLiteral("Date"), QStringLiteral("Date"), QStringLiteral("Short Date"));
  DBGrid->AddColumn(QStringLiteral("Details"), QStringLiteral("Notes"));
  DBGrid->horizontalHeader()->setStretchLastSection(true);
  rtfPrint = new richtext::RichTextBox(this);
  rtfPrint->setVisible(false);
}

void frmMain::createMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuNew = mnuFile->addAction(QStringLiteral("&New Calendar"));
  mnuOpen = mnuFile->addAction(QStringLiteral("&Open Calendar"));
  mnuFile->addSeparator();
  mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuContents = mnuHelp->addAction(QStringLiteral("&Contents"));
  mnuAbout = mnuHelp->addAction(QStringLiteral("&About"));

  // The tray menu is kept off the menu bar and pops up from a tray click.
  mnuTray = new QMenu(this);
  mnuTrayShow = mnuTray->addAction(QStringLiteral("&Show"));
  mnuTrayHide = mnuTray->addAction(QStringLiteral("&Hide"));
  mnuTray->addSeparator();
  mnuTrayNew = mnuTray->addAction(QStringLiteral("&New Calendar"));
  mnuTrayOpen = mnuTray->addAction(QStringLiteral("&Open Calendar"));
  mnuTray->addSeparator();
  mnuTrayAbout = mnuTray->addAction(QStringLiteral("&About"));
  mnuTray->addSeparator();
  mnuTrayExit = mnuTray->addAction(QStringLiteral("E&xit"));
}

void frmMain::layOutWindow() {
  setWindowTitle(QStringLiteral("Tallowby Calendar"));
  setWindowIcon(QIcon(QPixmap::fromImage(forms::suiteLogo(64))));
  auto* central = new QWidget(this);
  auto* notes = new QVBoxLayout;
  notes->addWidget(txtDate);
  notes->addWidget(txtDetails, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdToday);
  buttons->addWidget(cmdDelete);
  buttons->addWidget(cmdPrint);
  notes->addLayout(buttons);
  auto* top = new QHBoxLayout;
  top->addWidget(Cal1);
  top->addLayout(notes, 1);
  auto* window = new QVBoxLayout(central);
  window->setContentsMargins(6, 6, 6, 6);
  window->addLayout(top);
  window->addWidget(DBGrid, 1);
  setCentralWidget(central);
  // The width is 9000 twips converted to pixels, and the height is kept.
  resize(forms::twipsToPixels(9000), height());
  // The window is centred on the screen's available area. Without a screen it stays where it is.
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void frmMain::placeSuiteControls() {
  placeOn(this, QStringLiteral(":/calendar"));
  // Reg1 may be absent, and modProp then receives a null object.
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr);
}

void frmMain::connectHandlers() {
  // The old date is ignored. The chosen date is copied into a local that ChooseDay receives.
  connect(Cal1, &calendar::MonthCalendar::DateChosen, this, [this](const QDate&, const QDate& chosen) {
    QDate day = chosen;
    modActions::ChooseDay(*this, day);
  });
  // Before the date moves, the current record may be dropped if empty.
  connect(Cal1, &calendar::MonthCalendar::BeforeDateChange, this, [this] { modActions::DropIfEmpty(*this); });
  // The signal's description and source are passed to com::Error in its own order (number, source,
  // description).
  connect(Cal1, &calendar::MonthCalendar::Error, this,
          [this](int number, const QString& description, const QString& source, int* cancelDisplay) {
            modFile::ShowError(*this, com::Error(number, source, description));
            *cancelDisplay = 3;
          });
  connect(cmdToday, &QPushButton::clicked, this, &frmMain::cmdToday_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmMain::cmdDelete_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmMain::cmdPrint_Click);
  connect(mnuNew, &QAction::triggered, this, [this] { modFile::NewCalendar(*this); });
  connect(mnuTrayNew, &QAction::triggered, this, [this] { modFile::NewCalendar(*this); });
  // One lambda serves both the File menu and the tray menu, each time with an empty path.
  auto open = [this] {
    QString path;
    modFile::OpenCalendar(*this, path);
  };
  connect(mnuOpen, &QAction::triggered, this, open);
  connect(mnuTrayOpen, &QAction::triggered, this, open);
  connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
  connect(mnuTrayExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
  connect(mnuContents, &QAction::triggered, this, &frmMain::mnuContents_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuTrayAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuTrayShow, &QAction::triggered, this, &frmMain::ShowMain);
  connect(mnuTrayHide, &QAction::triggered, this, &frmMain::HideMain);
  // The tray and About hooks are added only when those controls were placed.
  if (Tray1) {
    // A single click pops the tray menu up at the cursor.
    Tray1->on(tray::kClick, [this](com::Args&) { mnuTray->popup(QCursor::pos()); });
    Tray1->on(tray::kDblClick, [this](com::Args&) { ShowMain(); });
  }
  if (About1) About1->on(about::kHiddenMenu, [this](com::Args&) { ShowHiddenOptions(); });
}

// The flags add up to 0x10011E.
void frmMain::Form_Load() {
  // The contacts program's dialog flags: overwrite prompt, hide read-only, no change of folder,
  // help button, long names.
  ComDlg.Flags = 6 + 0x10 + 0x8 + 0x100 + 0x100000;
}

void frmMain::cmdToday_Click() { modActions::ShowToday(*this); }

void frmMain::cmdDelete_Click() {
  const int answer = forms::MsgBox(QStringLiteral("Are you sure you want to delete this entry?"),
                                   forms::vbYesNo | forms::vbQuestion, forms::App::Title());
  // Only No stops the deletion.
  if (answer == forms::vbNo) return;
  // addAfter starts false, and its value after DeleteDay is not used here.
  bool addAfter = false;
  modActions::DeleteDay(*this, addAfter);
}

void frmMain::cmdPrint_Click() { modPrint::PrintDay(*this); }

void frmMain::mnuContents_Click() { common::ShowHelpContents(this, Reg1.get()); }

void frmMain::mnuAbout_Click() { common::ShowAbout(About1.get()); }

void frmMain::ShowHiddenOptions() {
  // The dialog lives on the stack and is destroyed once ShowModal returns.
  frmHidOpt form(*this);
  common::ShowModal(form);
}

void frmMain::mnuExit_Click() {
  // Notes typed since the day was chosen are written before the process ends.
  try {
    // A failed save is swallowed, so the program still ends.
    Data1->UpdateRecord();
  } catch (const com::Error&) {
  }
  common::EndProgram();
}

void frmMain::ShowMain() { trayWindow_.restore(*this); }

// Hiding only minimizes the window; changeEvent then tells trayWindow_.
void frmMain::HideMain() { setWindowState(windowState() | Qt::WindowMinimized); }

void frmMain::changeEvent(QEvent* event) {
  // trayWindow_ learns of each state change and whether a tray icon exists, before the base class
  // handles the event.
  if (event->type() == QEvent::WindowStateChange) trayWindow_.stateChanged(*this, Tray1 != nullptr);
  QMainWindow::changeEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The destructor calls Form_Unload as well, which is why it guards itself.
  Form_Unload();
  event->accept();
}

void frmMain::Form_Unload() {
  // A second call, from the destructor after a close, does nothing.
  if (unloaded_) return;
  unloaded_ = true;
  // An empty record is dropped while the data control is still open.
  modActions::DropIfEmpty(*this);
  try {
    // Errors on close are swallowed, so the tray icon is still removed.
    Data1->Close();
  } catch (const com::Error&) {
  }
  removeTrayIcon();
}

}  // namespace calendarapp
