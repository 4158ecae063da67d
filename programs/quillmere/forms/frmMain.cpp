/*
 * Runs the program's main window: a menu bar, a toolbar, a status bar with a one-second clock, a
 * workspace holding frmDoc windows, and suite controls such as the tray icon, spell checker and
 * registry client placed from resources. Menu and toolbar commands go to modIO and modActions,
 * those that act on one document through runOnActive, which swallows com::Error. UpdateMenus
 * enables the edit, insert and format menus, Save, Save As and Print only while an active document
 * is not minimised, and is called after activation, resize, state change and unload. Hiding to the
 * tray shares lastState_ and skipResize_ between HideMain, ShowMain and Form_Resize. A close asks
 * each document first; the destructor instead removes all documents without asking.
 */
#include "programs/quillmere/forms/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedStatusBar.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/ShellExecute.h"
#include "platform/spell/SpellClient.h"
#include "programs/common/PlacedControl.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/SuiteControls.h"
#include "programs/quillmere/Icons.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmOptions.h"
#include "programs/quillmere/modActions.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modIO.h"
#include "programs/quillmere/modProp.h"

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initQuillmereResources() { Q_INIT_RESOURCE(quillmere); }

namespace quillmere {

namespace {
// Key and tooltip of each main toolbar button; the key is stored as data and is what Button and
// tbrMain_ButtonClick compare.
const char* const kMainButtons[][2] = {
    {"New", "New"}, {"Open", "Open"}, {"Save", "Save"}, {"Print", "Print"}, {"Spell Check", "Spell Check"}};

// Adds a menu entry with caption, object name and shortcut; the default empty sequence means no
// shortcut.
QAction* item(QMenu* menu, const char* caption, const char* name, const QKeySequence& shortcut = {}) {
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(shortcut);
  return a;
}
}  // namespace

// Resources load first for the icons; placeSuiteControls must come before connectHandlers and
// Form_Load, which use Tray1, VBSpell1 and prop_.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  initQuillmereResources();
  createMenus();
  createToolbar();
  createStatusBar();
  layOutWindow();
  placeSuiteControls();
  connectHandlers();
  Form_Load();
}

// Removes the documents without the save question, then unloads the main window if close had not
// done it yet.
frmMain::~frmMain() { UnloadNow(); }

void frmMain::createMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuNew = item(mnuFile, "&New", "mnuNew", QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuOpen = item(mnuFile, "&Open...", "mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuSave = item(mnuFile, "&Save", "mnuSave", QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuSaveAs = item(mnuFile, "S&ave As...", "mnuSaveAs");
  mnuFile->addSeparator();
  mnuPrint = item(mnuFile, "&Print", "mnuPrint");
  mnuFile->addSeparator();
  mnuOptions = item(mnuFile, "&Options", "mnuOptions");
  mnuFile->addSeparator();
  mnuExit = item(mnuFile, "E&xit", "mnuExit");

  mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
  mnuUndo = item(mnuEdit, "&Undo", "mnuUndo");
  mnuEdit->addSeparator();
  mnuCut = item(mnuEdit, "C&ut", "mnuCut");
  mnuCopy = item(mnuEdit, "&Copy", "mnuCopy");
  mnuPaste = item(mnuEdit, "&Paste", "mnuPaste");
  mnuEdit->addSeparator();
  mnuSelectAll = item(mnuEdit, "&Select All", "mnuSelectAll");
  mnuEdit->addSeparator();
  mnuSpellCheck = item(mnuEdit, "&SpellCheck", "mnuSpellCheck");

  mnuInsert = menuBar()->addMenu(QStringLiteral("&Insert"));
  mnuPicture = item(mnuInsert, "&Picture", "mnuPicture", QKeySequence(Qt::CTRL | Qt::Key_P));

  mnuFormat = menuBar()->addMenu(QStringLiteral("F&ormat"));
  mnuFont = item(mnuFormat, "&Font", "mnuFont", QKeySequence(Qt::CTRL | Qt::Key_F));
  mnuFormat->addSeparator();
  mnuBold = item(mnuFormat, "&Bold", "mnuBold", QKeySequence(Qt::CTRL | Qt::Key_B));
  mnuItalic = item(mnuFormat, "&Italic", "mnuItalic", QKeySequence(Qt::CTRL | Qt::Key_I));
  mnuUnderline = item(mnuFormat, "&Underline", "mnuUnderline", QKeySequence(Qt::CTRL | Qt::Key_U));
  mnuStrikeThrough = item(mnuFormat, "&Strike Through", "mnuStrikeThrough", QKeySequence(Qt::CTRL | Qt::Key_T));
  mnuFormat->addSeparator();
  mnuAlignLeft = item(mnuFormat, "Align &Left", "mnuAlignLeft", QKeySequence(Qt::CTRL | Qt::Key_L));
  mnuAlignCenter = item(mnuFormat, "Align C&enter", "mnuAlignCenter", QKeySequence(Qt::CTRL | Qt::Key_E));
  mnuAlignRight = item(mnuFormat, "Align &Right", "mnuAlignRight", QKeySequence(Qt::CTRL | Qt::Key_R));
  // The checks show the selection (CheckSel); a click runs the action and CheckSel sets them again.
  for (QAction* a : {mnuBold, mnuItalic, mnuUnderline, mnuStrikeThrough, mnuAlignLeft, mnuAlignCenter, mnuAlignRight})
    a->setCheckable(true);

  mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
  mnuCascade = item(mnuWindow, "&Cascade", "mnuCascade");
  mnuTileHorizontal = item(mnuWindow, "Tile &Horizontal", "mnuTileHorizontal");
  mnuTileVertical = item(mnuWindow, "Tile &Vertical", "mnuTileVertical");
  mnuArrangeIcons = item(mnuWindow, "&Arrange Icons", "mnuArrangeIcons");

  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuContents = item(mnuHelp, "&Contents", "mnuContents");
  mnuHelp->addSeparator();
  mnuAbout = item(mnuHelp, "&About", "mnuAbout");

  // The tray menu is not on the menu bar; it pops up on a right button release over the tray icon,
  // and its first entry reads Show or Hide as visibility changes.
  mnuTray = new QMenu(QStringLiteral("Tray"), this);
  mnuVisibility = item(mnuTray, "Visibility", "mnuVisibility");
  mnuTray->setDefaultAction(mnuVisibility);
  mnuTray->addSeparator();
  mnuTrayOptions = item(mnuTray, "&Options", "mnuTrayOptions");
  mnuTrayAbout = item(mnuTray, "&About", "mnuTrayAbout");
  mnuTray->addSeparator();
  mnuTrayExit = item(mnuTray, "E&xit", "mnuTrayExit");
}

void frmMain::createToolbar() {
  tbrMain = addToolBar(QStringLiteral("tbrMain"));
  tbrMain->setObjectName(QStringLiteral("tbrMain"));
  tbrMain->setMovable(false);
  for (const auto& b : kMainButtons) {
    const QString key = QString::fromLatin1(b[0]);
    QAction* button = tbrMain->addAction(ToolbarIcon(key), key);
    button->setObjectName(key);
    button->setData(key);
    button->setToolTip(QString::fromLatin1(b[1]));
  }
}

// First main toolbar action whose data equals key, or null.
QAction* frmMain::Button(const QString& key) const {
  for (QAction* a : tbrMain->actions())
    if (a->data().toString() == key) return a;
  return nullptr;
}

// tick runs once before the timer starts so date and time show at once rather than a second later.
void frmMain::createStatusBar() {
  sBar = new forms::KeyedStatusBar(this);
  sBar->addPanel(QStringLiteral("date"), QString())->setToolTip(QStringLiteral("Current Date"));
  sBar->addPanel(QStringLiteral("time"), QString())->setToolTip(QStringLiteral("Current Time"));
  sBar->addPanel(QStringLiteral("filename"), QString(), 1)->setToolTip(QStringLiteral("Current Filename"));
  setStatusBar(sBar);
  clock = new QTimer(this);
  clock->setInterval(1000);
  connect(clock, &QTimer::timeout, this, &frmMain::tick);
  tick();
  clock->start();
}

// Uses the locale's short formats; the filename panel is not touched here.
void frmMain::tick() {
  const QDateTime now = QDateTime::currentDateTime();
  sBar->panel(QStringLiteral("date"))->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
  sBar->panel(QStringLiteral("time"))->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void frmMain::layOutWindow() {
  setWindowTitle(QStringLiteral("Tallowby Quillmere"));
  setWindowIcon(ProgramIcon());
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea);
  // Fits a 1280 x 800 screen at 150%.
  resize(820, 500);
}

// Reg1 and FolBrw1 may be absent, in which case modProp gets null pointers; prop_ itself is always
// created here and later used without a check.
void frmMain::placeSuiteControls() {
  placeOn(this, QStringLiteral(":/quillmere"), ProgramIcon().pixmap(64).toImage());
  VBSpell1 = common::placeControl(spell::kProgId, QStringLiteral(":/quillmere/frmMain.VBSpell1.json"), this);
  prop_ = std::make_unique<modProp>(Reg1 ? &Reg1->object() : nullptr, FolBrw1 ? &FolBrw1->object() : nullptr);
}

// Does nothing without an active document; a com::Error from the action is swallowed.
void frmMain::runOnActive(const std::function<void(frmDoc&)>& action) {
  frmDoc* doc = ActiveDoc();
  if (!doc) return;
  try {
    action(*doc);
  } catch (const com::Error&) {
  }
}

void frmMain::connectHandlers() {
  // The triggered action's data key chooses the command.
  connect(tbrMain, &QToolBar::actionTriggered, this, [this](QAction* a) { tbrMain_ButtonClick(a->data().toString()); });
  connect(mnuNew, &QAction::triggered, this, [] { modIO::NewDocument(); });
  connect(mnuOpen, &QAction::triggered, this, [] {
    QString path;
    modIO::OpenDocument(path);
  });
  connect(mnuSave, &QAction::triggered, this, &frmMain::mnuSave_Click);
  connect(mnuSaveAs, &QAction::triggered, this, [] {
    QString path;
    modIO::SaveDocument(path);
  });
  connect(mnuPrint, &QAction::triggered, this, [] {
    int32_t dc = 0;
    modIO::PrintDocument(dc);
  });
  connect(mnuOptions, &QAction::triggered, this, &frmMain::mnuOptions_Click);
  connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);

  connect(mnuUndo, &QAction::triggered, this, [] { modActions::UndoEdit(); });
  connect(mnuCut, &QAction::triggered, this, [] { modActions::CutText(); });
  connect(mnuCopy, &QAction::triggered, this, [] { modActions::CopyText(); });
  connect(mnuPaste, &QAction::triggered, this, [] { modActions::PasteText(); });
  connect(mnuSelectAll, &QAction::triggered, this, [] { modActions::SelectAllText(); });
  connect(mnuSpellCheck, &QAction::triggered, this, [this] { runOnActive(modActions::CheckSpelling); });
  connect(mnuPicture, &QAction::triggered, this, [this] { runOnActive(modActions::InsertPicture); });
  connect(mnuFont, &QAction::triggered, this, [this] { runOnActive(modActions::ChangeFont); });
  const std::pair<QAction*, void (*)(frmDoc&)> formats[] = {
      {mnuBold, modActions::ToggleBold},           {mnuItalic, modActions::ToggleItalic},
      {mnuUnderline, modActions::ToggleUnderline}, {mnuStrikeThrough, modActions::ToggleStrikeThrough},
      {mnuAlignLeft, modActions::AlignSelectionLeft}, {mnuAlignCenter, modActions::AlignSelectionCenter},
      {mnuAlignRight, modActions::AlignSelectionRight}};
  for (const auto& [menu, action] : formats) {
    // Puts the check back as it was, runs the command on the active document, then lets CheckSel
    // set every format check from the new selection.
    connect(menu, &QAction::triggered, this, [this, menu, action = action](bool checked) {
      menu->setChecked(!checked);
      runOnActive(action);
      if (frmDoc* doc = ActiveDoc()) doc->CheckSel();
    });
  }

  connect(mnuCascade, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
  connect(mnuTileHorizontal, &QAction::triggered, this, [this] { tile(Qt::Horizontal); });
  connect(mnuTileVertical, &QAction::triggered, this, [this] { tile(Qt::Vertical); });
  connect(mnuArrangeIcons, &QAction::triggered, this, &frmMain::mnuArrangeIcons_Click);
  // The list of open documents is rebuilt each time the menu opens.
  connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);
  connect(mnuContents, &QAction::triggered, this, &frmMain::mnuContents_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);

  connect(mnuVisibility, &QAction::triggered, this, &frmMain::mnuVisibility_Click);
  // The main window is shown before the dialog opens.
  connect(mnuTrayOptions, &QAction::triggered, this, [this] {
    ShowMain();
    mnuOptions_Click();
  });
  connect(mnuTrayAbout, &QAction::triggered, this, [this] {
    ShowMain();
    mnuAbout_Click();
  });
  connect(mnuTrayExit, &QAction::triggered, this, &frmMain::mnuExit_Click);

  // Switching documents changes both what the menus offer and which selection the format checks
  // show.
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
    UpdateMenus();
    if (frmDoc* doc = ActiveDoc()) doc->CheckSel();
  });
  // Without a tray icon no tray handlers exist; a double click toggles visibility, and a release
  // whose first argument is the right button opens the tray menu at the cursor.
  if (Tray1) {
    Tray1->on(tray::kDblClick, [this](com::Args&) { mnuVisibility_Click(); });
    Tray1->on(tray::kMouseUp, [this](com::Args& args) {
      if (!args.empty() && args[0].toLong() == tray::kRightButton) mnuTray->popup(QCursor::pos());
    });
  }
}

// Clamps the size to the screen's free area and centres it: a free 1280 by 760 area keeps 820 by
// 500 and moves the window 230 and 130 pixels in from the area's corner.
void frmMain::Form_Load() {
  if (QScreen* screen = this->screen()) {
    const QRect free = screen->availableGeometry();
    resize(std::min(width(), free.width()), std::min(height(), free.height()));
    move(free.left() + (free.width() - width()) / 2, free.top() + (free.height() - height()) / 2);
  }
  // A cancelled dialog raises, so nothing goes on after it.
  ComDlg.CancelError = true;
  ComDlg_pic.CancelError = true;
  ComDlg_pic.DialogTitle = QStringLiteral("Select Picture to Insert...");
  // Pairs of description and patterns separated by '|'.
  ComDlg_pic.Filter = QStringLiteral(
      "All Pictures Files    |*.jpg; *.gif; *.bmp; *.dib; *.wmf|JPEG files     (*.jpg, *.jpeg)|*.jpg;*.jpeg|GIF files      "
      "(*.gif)|*.gif|Bitmap files   (*.bmp, *.dib)|*.bmp;*.dib|Meta files     (*.wmf)|*.wmf|");
  ComDlg_pic.Flags = forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly;
  // A dictionary that cannot be set only logs a warning; the program goes on without it.
  try {
    if (VBSpell1) VBSpell1->let(spell::kDictionary, modGeneral::DictionaryFile(*this));
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
  UpdateMenus();
}

// activeSubWindow is null while the main window is not active, so the current window is used then;
// an unloading document counts as none.
frmDoc* frmMain::ActiveDoc() const {
  QMdiSubWindow* window = mdiArea->activeSubWindow();
  if (!window) window = mdiArea->currentSubWindow();
  auto* doc = window ? qobject_cast<frmDoc*>(window->widget()) : nullptr;
  return doc && !doc->Unloaded() ? doc : nullptr;
}

// Every workspace document not yet unloaded, hidden ones included, in the workspace's list order.
QList<frmDoc*> frmMain::Documents() const {
  QList<frmDoc*> docs;
  for (QMdiSubWindow* window : mdiArea->subWindowList())
    if (auto* doc = qobject_cast<frmDoc*>(window->widget()); doc && !doc->Unloaded()) docs << doc;
  return docs;
}

// The frame deletes itself on close, taking the document with it; the frame stays hidden until
// ShowDocument.
frmDoc* frmMain::AddDocument() {
  auto* doc = new frmDoc(*this);
  QMdiSubWindow* frame = mdiArea->addSubWindow(doc);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(ProgramIcon());
  doc->SetFrame(frame);
  frame->hide();
  return doc;
}

// The offset steps 24 pixels per earlier document and wraps after six: the third document gets 48,
// the seventh 0; in an 800 by 600 viewport the third is 672 by 492, never under 360 by 240.
void frmMain::ShowDocument(frmDoc* doc) {
  QMdiSubWindow* frame = doc->Frame();
  if (!frame) return;
  // A new window takes most of the workspace, below the cascade of those before it.
  const QSize area = mdiArea->viewport()->size();
  const int offset = 24 * (int(Documents().size() - 1) % 6);
  frame->resize(std::max(360, area.width() * 9 / 10 - offset), std::max(240, area.height() * 9 / 10 - offset));
  frame->move(offset, offset);
  frame->show();
  mdiArea->setActiveSubWindow(frame);
  doc->RTB->setFocus();
  UpdateMenus();
}

// Called from frmDoc::Form_Unload.
void frmMain::DocumentUnloaded(frmDoc*) {
  // The window is still in the workspace while it unloads: refresh once it is gone.
  QTimer::singleShot(0, this, [this] { UpdateMenus(); });
}

// Does nothing after unload; a document without a frame counts as not minimised.
void frmMain::UpdateMenus() {
  if (unloaded_) return;
  try {
    // Called on every resize of a document window: the tray is told only of a new title.
    if (Tray1 && Tray1->get(tray::kToolTip).toString() != windowTitle()) Tray1->let(tray::kToolTip, windowTitle());
  } catch (const com::Error&) {
  }
  frmDoc* doc = ActiveDoc();
  const bool enabled = doc && !(doc->Frame() && doc->Frame()->isMinimized());
  for (QMenu* menu : {mnuEdit, mnuInsert, mnuFormat}) menu->menuAction()->setEnabled(enabled);
  for (QMenu* menu : {mnuEdit, mnuInsert, mnuFormat})
    for (QAction* a : menu->actions()) a->setEnabled(enabled);
  for (QAction* a : {mnuSave, mnuSaveAs, mnuPrint}) a->setEnabled(enabled);
  for (const char* key : {"Save", "Print"})
    if (QAction* b = Button(QString::fromLatin1(key))) b->setEnabled(enabled);
}

// The first four entries are the fixed commands; everything after them, separator and old document
// entries, is removed before the list is built again.
void frmMain::fillWindowMenu() {
  const QList<QAction*> actions = mnuWindow->actions();
  for (int i = 4; i < actions.size(); ++i) {
    mnuWindow->removeAction(actions[i]);
    actions[i]->deleteLater();
  }
  const QList<frmDoc*> docs = Documents();
  if (docs.isEmpty()) return;
  mnuWindow->addSeparator();
  frmDoc* active = ActiveDoc();
  int n = 0;
  for (frmDoc* doc : docs) {
    // Numbered from 1 with an accelerator, e.g. "&1 " followed by the caption; the active
    // document's entry is checked.
    QAction* a = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(++n).arg(doc->Caption()));
    a->setCheckable(true);
    a->setChecked(doc == active);
    QPointer<QMdiSubWindow> frame = doc->Frame();
    // The QPointer makes a click on an entry whose frame has gone do nothing; a minimised frame is
    // restored before it is activated.
    connect(a, &QAction::triggered, this, [this, frame] {
      if (!frame) return;
      if (frame->isMinimized()) frame->showNormal();
      mdiArea->setActiveSubWindow(frame);
    });
  }
}

// Only visible, non-minimised windows share the viewport: three windows in a 300 pixel high area
// each get 100 pixels at 0, 100 and 200, and integer division leaves any remainder unused at the
// end.
void frmMain::tile(Qt::Orientation orientation) {
  // Horizontal: one above the other, each the full width; vertical: side by side, each the full
  // height. Minimised windows stay where they are.
  QList<QMdiSubWindow*> open;
  for (QMdiSubWindow* w : mdiArea->subWindowList())
    if (!w->isMinimized() && w->isVisible()) open << w;
  if (open.isEmpty()) return;
  const QRect area = mdiArea->viewport()->rect();
  const int n = int(open.size());
  for (int i = 0; i < n; ++i) {
    open[i]->showNormal();
    if (orientation == Qt::Horizontal)
      open[i]->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
    else
      open[i]->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
  }
}

// Each window's bottom edge sits on y; a window that would pass the right edge starts a new row
// one window height higher, unless it is the first in its row, so a window wider than the area
// still gets placed: 160 pixel windows in a 500 pixel area go at 0, 160 and 320, the fourth starts
// the next row.
void frmMain::mnuArrangeIcons_Click() {
  // The minimised windows line up along the bottom of the workspace, left to right.
  const QRect area = mdiArea->viewport()->rect();
  int x = 0, y = area.bottom();
  for (QMdiSubWindow* w : mdiArea->subWindowList()) {
    if (!w->isMinimized()) continue;
    const QSize size = w->size();
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y -= size.height();
    }
    w->move(x, y - size.height() + 1);
    x += size.width();
  }
}

// Save and Print act on whatever modIO chooses with an empty path and no document given; Spell
// Check needs an active document.
void frmMain::tbrMain_ButtonClick(const QString& key) {
  try {
    if (key == QLatin1String("New")) {
      modIO::NewDocument();
    } else if (key == QLatin1String("Open")) {
      QString path;
      modIO::OpenDocument(path);
    } else if (key == QLatin1String("Save")) {
      QString path;
      modIO::SaveDocument(path);
    } else if (key == QLatin1String("Print")) {
      int32_t dc = 0;
      modIO::PrintDocument(dc);
    } else if (key == QLatin1String("Spell Check")) {
      runOnActive(modActions::CheckSpelling);
    }
  } catch (const com::Error&) {
  }
}

void frmMain::mnuSave_Click() {
  frmDoc* doc = ActiveDoc();
  if (!doc) return;
  // A document with no file yet is saved under a name the person chooses.
  QString path = doc->FilePath.isEmpty() || doc->Caption().endsWith(QLatin1String("Sc")) ? QString() : doc->Caption();
  modIO::SaveDocument(path, doc);
}

void frmMain::mnuOptions_Click() {
  // The options dialog lives on the stack and is shown modally.
  frmOptions options(*this);
  common::ShowModal(options);
}

// Without Reg1, or when the lookup fails, the help file name is used on its own; a ShellExecute
// result of 32 or less is taken as failure and reported with the full path.
void frmMain::mnuContents_Click() {
  QString shared;
  try {
    if (Reg1) shared = reg::RegClient(Reg1->object()).GetAppData(QStringLiteral("Shared"));
  } catch (const com::Error&) {
  }
  const QString help = shared + QStringLiteral("zub3help.chm");
  if (shell::ShellExecute(this, QStringLiteral("open"), help, QString(), QString(), shell::SW_SHOWNORMAL) <= 32)
    forms::MsgBox(QStringLiteral("The help file could not be opened:\r\n") + help, forms::vbExclamation,
                  forms::App::Title());
}

void frmMain::mnuAbout_Click() { common::ShowAbout(About1.get()); }

// Hides the window when it is shown and not minimised, otherwise shows it.
void frmMain::mnuVisibility_Click() {
  if (!isMinimized() && isVisible())
    HideMain();
  else
    ShowMain();
}

// With the tray option set it only minimises; otherwise it stores the state without the minimised
// flag and sets skipResize_ so the state change this causes leaves lastState_ alone.
void frmMain::HideMain() {
  if (prop_->Get_TrayShow()) {
    setWindowState(windowState() | Qt::WindowMinimized);
    return;
  }
  skipResize_ = true;
  lastState_ = windowState() & ~Qt::WindowMinimized;
  setWindowState(windowState() | Qt::WindowMinimized);
  hide();
  mnuVisibility->setText(QStringLiteral("&Show"));
}

// Returns to the state stored in lastState_; outside the tray option the minimised flag is
// dropped, and skipResize_ again keeps the resulting state change from being recorded.
void frmMain::ShowMain() {
  if (prop_->Get_TrayShow()) {
    setWindowState(lastState_);
    return;
  }
  skipResize_ = true;
  show();
  setWindowState(lastState_ & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  mnuVisibility->setText(QStringLiteral("&Hide"));
}

// After unload state changes are ignored.
void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && !unloaded_) Form_Resize();
}

// Outside the tray option, the first state change after HideMain or ShowMain is skipped, a normal
// one is stored in lastState_, and a user's minimise hides the window.
void frmMain::Form_Resize() {
  UpdateMenus();
  const bool minimised = isMinimized();
  if (prop_->Get_TrayShow()) {
    if (!minimised) lastState_ = windowState();
    return;
  }
  if (skipResize_)
    skipResize_ = false;
  else if (!minimised)
    lastState_ = windowState();
  else if (Tray1)  // only the tray icon brings a hidden window back
    hide();
  mnuVisibility->setText(minimised ? QStringLiteral("&Show") : QStringLiteral("&Hide"));
}

// close() returns true only when every document agreed to close.
void frmMain::mnuExit_Click() {
  if (close()) common::EndProgram();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Each document asks its question; one kept open keeps the program.
  for (frmDoc* doc : Documents()) {
    QMdiSubWindow* frame = doc->Frame();
    if (frame && !frame->close()) {
      event->ignore();
      return;
    }
  }
  // Closed frames are deleted by deferred delete; flushing it here lets the check below see only
  // the documents that really remain.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!Documents().isEmpty()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

// Runs once: stops the clock, hides the tray icon and processes pending events; from then on
// UpdateMenus and state changes do nothing.
void frmMain::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  clock->stop();
  try {
    if (Tray1) Tray1->call(tray::kHide);
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
  forms::DoEvents();
}

// Deleting a frame deletes its document, whose destructor unloads it without any close question.
void frmMain::UnloadNow() {
  for (frmDoc* doc : Documents()) {
    doc->IO_uloadbp = true;
    delete doc->Frame();
  }
  Form_Unload();
}

}  // namespace quillmere
