/*
 * Builds Rolodane's main window: a hidden data control over the Addresses table feeds both the
 * grid and the twelve bound text boxes below it. The toolbar buttons and the Entry menu come from
 * one key table. Every Entry item triggers the toolbar button with the same key, so all entry
 * commands go through tbrMain_ButtonClick, which hands them to modEntry or modGeneral and shows
 * any com::Error. The tray icon and its menu, when the icon exists, show and hide the window
 * through trayWindow_. Form_Unload closes the data and removes the tray icon once, whether it is
 * reached from closeEvent or from the destructor.
 */
#include "programs/rolodane/forms/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/tray/TrayClient.h"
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
#include "platform/shell/ShellExecute.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/SuiteControls.h"
#include "programs/rolodane/modFile.h"
#include "programs/rolodane/modGeneral.h"
#include "programs/rolodane/modProp.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-level function. The
// constructor calls it first, since placeSuiteControls reads ":/rolodane".
static void initRolodaneResources() { Q_INIT_RESOURCE(rolodane); }

namespace rolodane {

namespace {
// One row per toolbar button and per Entry menu item, in the same order. key is the dispatch key
// stored in each action's data.
struct ButtonSpec {
  const char* key;
  const char* menu;
  const char* tooltip;
  QStyle::StandardPixmap image;
};
const ButtonSpec kButtons[] = {
    {"add", "&Add Entry", "Add a New Entry", QStyle::SP_FileIcon},
    {"delete", "&Delete Entry", "Delete the Current Entry", QStyle::SP_TrashIcon},
    {"save", "&Save Entry", "Save the Current Entry", QStyle::SP_DialogSaveButton},
    {"print", "&Print Entry", "Print the Current Entry", QStyle::SP_FileDialogDetailedView},
    {"search", "&Search", "Search", QStyle::SP_FileDialogContentsView},
};
}  // namespace

// The order matters: the layout needs the controls to exist, connectHandlers checks whether
// placeSuiteControls created Tray1, and Form_Load sets up the common dialog last.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  initRolodaneResources();
  createControls();
  createToolbar();
  createMenus();
  layOutWindow();
  placeSuiteControls();
  connectHandlers();
  Form_Load();
}

// Form_Unload ignores repeat calls, so this does nothing once closeEvent has already unloaded the
// form.
frmMain::~frmMain() { Form_Unload(); }

void frmMain::createControls() {
  Data1 = new data::DataControl(this);
  Data1->setConnect(QStringLiteral("Access"));
  Data1->setRecordSource(QStringLiteral("Addresses"));
  Data1->setVisible(false);
  DBGrid = new data::BoundGrid(this);
  DBGrid->setDataSource(Data1);
  fraDetails = new QGroupBox(QStringLiteral("Contact Details"), this);
  for (int i = 0; i < kFieldCount; ++i) {
    // Only the last box, Other, gets true as its second argument; layOutWindow also makes that box
    // three rows tall.
    info[size_t(i)] = new data::BoundTextBox(fraDetails, i == 11);
    lblInfo[size_t(i)] = new QLabel(FieldNames()[i], fraDetails);
    // The buddy lets each label's mnemonic move the focus to its box.
    lblInfo[size_t(i)]->setBuddy(info[size_t(i)]);
  }
  rtfPrint = new richtext::RichTextBox(this);
  rtfPrint->setVisible(false);
}

void frmMain::createToolbar() {
  tbrMain = addToolBar(QStringLiteral("tbrMain"));
  tbrMain->setMovable(false);
  int separator = 0;
  for (const ButtonSpec& b : kButtons) {
    // Separators go only between buttons, named sep1 to sep4; none comes before the first button.
    if (separator > 0) tbrMain->addSeparator()->setObjectName(QStringLiteral("sep%1").arg(separator));
    ++separator;
    QAction* button = tbrMain->addAction(style()->standardIcon(b.image), QString());
    button->setObjectName(QString::fromLatin1(b.key));
    button->setData(QString::fromLatin1(b.key));
    button->setToolTip(QString::fromLatin1(b.tooltip));
  }
}

// A linear, case-sensitive search of the action data. An unknown key gets nullptr, and separators
// never match because they carry no key.
QAction* frmMain::Button(const QString& key) const {
  for (QAction* a : tbrMain->actions()) {
    if (a->data().toString() == key) return a;
  }
  return nullptr;
}

void frmMain::createMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuNew = mnuFile->addAction(QStringLiteral("&New Rolodane"));
  mnuOpen = mnuFile->addAction(QStringLiteral("&Open Rolodane"));
  mnuRefresh = mnuFile->addAction(QStringLiteral("&Refresh Rolodane"));
  mnuFile->addSeparator();
  mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
  mnuEntry = menuBar()->addMenu(QStringLiteral("&Entry"));
  for (const ButtonSpec& b : kButtons) {
    QAction* item = mnuEntry->addAction(QString::fromLatin1(b.menu));
    // Entry items carry only the key; connectHandlers links each one to the toolbar button with
    // that key.
    item->setData(QString::fromLatin1(b.key));
  }
  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuContents = mnuHelp->addAction(QStringLiteral("&Contents"));
  mnuAbout = mnuHelp->addAction(QStringLiteral("&About"));

  mnuTray = new QMenu(this);
  mnuTrayNew = mnuTray->addAction(QStringLiteral("&New Rolodane"));
  mnuTrayOpen = mnuTray->addAction(QStringLiteral("&Open Rolodane"));
  mnuTray->addSeparator();
  mnuTrayShow = mnuTray->addAction(QStringLiteral("&Show"));
  mnuTrayHide = mnuTray->addAction(QStringLiteral("&Hide"));
  mnuTray->addSeparator();
  mnuTrayAbout = mnuTray->addAction(QStringLiteral("&About"));
  mnuTrayExit = mnuTray->addAction(QStringLiteral("E&xit"));
}

void frmMain::layOutWindow() {
  setWindowTitle(QStringLiteral("Tallowby Rolodane"));
  setWindowIcon(QIcon(QPixmap::fromImage(forms::suiteLogo(64))));
  auto* details = new QGridLayout(fraDetails);
  // Two columns of boxes; Other spans the bottom.
  for (int i = 0; i < 11; ++i) {
    // Boxes 0 to 5 fill rows 0 to 5 of columns 0 and 1, and boxes 6 to 10 fill rows 0 to 4 of
    // columns 2 and 3. For example, i=7 gives row 1, with its label in column 2 and its box in
    // column 3.
    const int row = i % 6, col = (i / 6) * 2;
    details->addWidget(lblInfo[size_t(i)], row, col);
    details->addWidget(info[size_t(i)], row, col + 1);
  }
  details->addWidget(lblInfo[11], 5, 2, Qt::AlignTop);
  details->addWidget(info[11], 5, 3);
  info[11]->setFixedHeight(info[0]->sizeHint().height() * 3);
  // Only the box columns stretch; the label columns keep their natural width.
  details->setColumnStretch(1, 1);
  details->setColumnStretch(3, 1);
  auto* central = new QWidget(this);
  auto* window = new QVBoxLayout(central);
  // 130 pixels at 96 dots an inch, wider on a screen scaled up.
  DBGrid->horizontalHeader()->setDefaultSectionSize(forms::twipsToPixels(1950));
  window->addWidget(DBGrid, 1);
  window->addWidget(fraDetails, 0);
  setCentralWidget(central);
  // The size is set in twips for the screen's scaling, then cut down to the screen's free area and
  // centred there, so the window never starts larger than the space available.
  resize(forms::twipsToPixels(11500), forms::twipsToPixels(7600, Qt::Vertical));
  if (QScreen* screen = this->screen()) {
    const QRect free = screen->availableGeometry();
    resize(std::min(width(), free.width()), std::min(height(), free.height()));
    move(free.center() - rect().center());
  }
}

void frmMain::placeSuiteControls() {
  placeOn(this, QStringLiteral(":/rolodane"));
  // modProp gets the registry control's object, or nullptr if Reg1 was not created.
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr);
}

void frmMain::connectHandlers() {
  connect(tbrMain, &QToolBar::actionTriggered, this,
          [this](QAction* a) { tbrMain_ButtonClick(a->data().toString()); });
  // Each Entry item presses the toolbar's button of its key.
  for (QAction* item : mnuEntry->actions()) {
    connect(item, &QAction::triggered, this, [this, item] {
      if (QAction* button = Button(item->data().toString())) button->trigger();
    });
  }
  for (int i = 0; i < kFieldCount; ++i) {
    connect(info[size_t(i)], &data::BoundTextBox::DblClick, this, [this, i] { info_DblClick(i); });
  }
  connect(DBGrid, &data::BoundGrid::RowColChange, this, &frmMain::DBGrid_RowColChange);
  // Both the menu and tray versions of New and Open pass an empty path, unlike frmFirstRun, which
  // passes the name it has already chosen.
  auto newFile = [this] {
    QString path;
    NewRolodane(*this, path);
  };
  auto openFile = [this] {
    QString path;
    OpenRolodane(*this, path);
  };
  connect(mnuNew, &QAction::triggered, this, newFile);
  connect(mnuTrayNew, &QAction::triggered, this, newFile);
  connect(mnuOpen, &QAction::triggered, this, openFile);
  connect(mnuTrayOpen, &QAction::triggered, this, openFile);
  connect(mnuRefresh, &QAction::triggered, this, &frmMain::mnuRefresh_Click);
  connect(mnuExit, &QAction::triggered, this, [] { common::EndProgram(); });
  connect(mnuTrayExit, &QAction::triggered, this, [] { common::EndProgram(); });
  connect(mnuContents, &QAction::triggered, this, &frmMain::mnuContents_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuTrayAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
  connect(mnuTrayShow, &QAction::triggered, this, &frmMain::ShowMain);
  connect(mnuTrayHide, &QAction::triggered, this, &frmMain::HideMain);
  if (Tray1) {
    Tray1->on(tray::kClick, [this](com::Args& args) {
      // A click with the right button, read from the first argument, opens the tray menu at the
      // cursor; clicks with any other button are ignored.
      if (!args.empty() && args[0].toLong() == tray::kRightButton) mnuTray->popup(QCursor::pos());
    });
    Tray1->on(tray::kDblClick, [this](com::Args&) { ShowMain(); });
  }
}

void frmMain::Form_Load() {
  // Overwrite prompt, hide read-only, then no change of folder, help button, long names.
  ComDlg.Flags = 6 + 0x10 + 0x8 + 0x100 + 0x100000;
  // Sets the default extension and a filter that lists only .kvx files, the same extension
  // withExtension adds in frmFirstRun.
  ComDlg.DefaultExt = QStringLiteral("kvx");
  ComDlg.Filter = QStringLiteral("Rolodane Files   (*.kvx)|*.kvx|");
}

void frmMain::tbrMain_ButtonClick(const QString& key) {
  // The key is lower-cased, so "Search" and "search" go the same way; a key that matches no branch
  // does nothing.
  const QString k = key.toLower();
  try {
    if (k == QLatin1String("add")) {
      modEntry::AddEntry(*this);
      // The new entry is shown straight away and the name box gets the focus, ready for typing.
      modEntry::ShowEntry(*this);
      info[0]->SetFocus();
    } else if (k == QLatin1String("delete")) {
      if (forms::MsgBox(QStringLiteral("Are you sure you want to delete this entry?"),
                        forms::vbYesNo | forms::vbQuestion, forms::App::Title()) != forms::vbNo) {
        bool addAfter = false;
        modEntry::DeleteEntry(*this, addAfter);
      }
    } else if (k == QLatin1String("save")) {
      // Box 0 holds the name; an entry without one is never saved.
      if (info[0]->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You must enter a name before this entry can be saved"), forms::vbInformation,
                      forms::App::Title());
      } else {
        modEntry::SaveEntry(*this);
      }
    } else if (k == QLatin1String("print")) {
      modEntry::PrintEntry(*this);
    } else if (k == QLatin1String("search")) {
      modGeneral::SearchEntries(*this);
    }
  } catch (const com::Error& e) {
    // Nothing outside the entry's own handlers may end the program.
    modGeneral::ShowError(*this, e);
  }
}

void frmMain::info_DblClick(int index) {
  // Only boxes 9 and 10 respond: box 9 opens a mailto address and box 10 a web address. Double
  // clicks on any other box do nothing.
  if (index == 9) {
    shell::ShellExecute(this, QStringLiteral("open"), QStringLiteral("mailto:") + info[9]->Text().trimmed(), QString(),
                        QString(), shell::SW_SHOWNORMAL);
  } else if (index == 10) {
    // A contacts file is outside input: only a web address goes to the desktop, never a path or
    // a program. A text without a scheme is taken as a web address.
    QString address = info[10]->Text().trimmed();
    if (address.isEmpty()) return;
    if (!address.contains(QStringLiteral("://"))) address.prepend(QStringLiteral("http://"));
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("ftp"))) {
      forms::MsgBox(QStringLiteral("This is not a web page address:\r\n") + info[10]->Text().trimmed(),
                    forms::vbInformation, forms::App::Title());
      return;
    }
    shell::ShellExecute(this, QStringLiteral("open"), address, QString(), QString(), shell::SW_SHOWNORMAL);
  }
}

void frmMain::DBGrid_RowColChange() {
  try {
    // The grid's empty row for a new record shows nothing.
    if (DBGrid->Row() == Data1->Recordset().RecordCount()) return;
    modEntry::ShowEntry(*this);
  } catch (const com::Error&) {
  }
}

void frmMain::mnuRefresh_Click() {
  try {
    Data1->Refresh();
    // After the refresh the first record is made current.
    Data1->Recordset().MoveFirst();
  } catch (const com::Error& e) {
    modGeneral::ShowError(*this, e);
  }
}

void frmMain::mnuContents_Click() { common::ShowHelpContents(this, Reg1.get()); }

void frmMain::mnuAbout_Click() { common::ShowAbout(About1.get()); }

void frmMain::ShowMain() { trayWindow_.restore(*this); }

// Only minimises. changeEvent then tells trayWindow_ whether a tray icon exists, and that decides
// what minimising does.
void frmMain::HideMain() { setWindowState(windowState() | Qt::WindowMinimized); }

void frmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) trayWindow_.stateChanged(*this, Tray1 != nullptr);
  // The base class still sees every change event after trayWindow_ has handled it.
  QMainWindow::changeEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  Form_Unload();
  // Closing is never refused; the data and the tray icon are released first.
  event->accept();
}

void frmMain::Form_Unload() {
  // The flag makes later calls do nothing, so closing followed by destruction releases things only
  // once.
  if (unloaded_) return;
  unloaded_ = true;
  try {
    Data1->Close();
  } catch (const com::Error&) {
  }
  removeTrayIcon();
}

}  // namespace rolodane
