/*
 * The main Shelvright window. It holds folder boxes for the libraries and the system folder, and
 * an editable filter combo over a multi-select file list. It also has the All/Selected and
 * Overwrite options, the command buttons with matching File menu items, and a bar drawn as a frame
 * inside a sunken frame. Edits to the folder boxes and the filter are written to the settings at
 * once through save, which turns a failed write into a message box; ApplySettings does the reverse
 * and loads the settings into the window. Install, Copy and Reg all go through run, which hands
 * the work to modIO::RunLibraries with the commands disabled.
 */
#include "programs/shelvright/forms/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/SuiteLogo.h"
#include "programs/shelvright/forms/frmAbout.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modIO.h"
#include "programs/shelvright/modProp.h"

namespace shelvright {

namespace {

// Shown when setting the file list's pattern from a filter raises.
const QString kFilterMessage = QStringLiteral(
    "Entries must be separated by a semi-colon ';'\r\n"
    "Filter must contain only Alpha-Numeric Characters as well as '.' and '*' ");

// A tooltip is set only when one is given.
QPushButton* button(const QString& caption, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

// Every widget exists before layOutWindow places it. The handlers are connected only after that,
// so the initial texts and selections set here do not trigger a save. Form_Load runs last so that
// it centres the window at its laid-out size.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  createMenus();
  createFolderFrames();
  createLibraryFrame();
  createCommands();
  createProgressBar();
  layOutWindow();
  connectHandlers();
  Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::createMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuInstall = mnuFile->addAction(QStringLiteral("&Install"));
  mnuCopy = mnuFile->addAction(QStringLiteral("&Copy"));
  mnuReg = mnuFile->addAction(QStringLiteral("&Reg"));
  mnuFile->addSeparator();
  mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuAbout = mnuHelp->addAction(QStringLiteral("About"));
  // Copy and Reg stay hidden until ApplySettings finds them enabled.
  mnuCopy->setVisible(false);
  mnuReg->setVisible(false);
}

void frmMain::createFolderFrames() {
  Frame1 = new QGroupBox(QStringLiteral("Location of Libraries"));
  txtSource = new QLineEdit(Frame1);
  txtSource->setToolTip(QStringLiteral("Location of libraries to be installed"));
  cmdBrwSource = button(QStringLiteral("Browse"), {}, Frame1);
  auto* source = new QHBoxLayout(Frame1);
  source->addWidget(txtSource, 1);
  source->addWidget(cmdBrwSource);

  Frame3 = new QGroupBox(QStringLiteral("Windows\\System Directory   * note: system32 on NT/XP"));
  // The design text; the settings replace it at start.
  txtDest = new QLineEdit(WithTrailingSlash(modProp::DefaultDestFolder()), Frame3);
  txtDest->setToolTip(QStringLiteral(
      "Windows\\System Directory      Note: On windows NT and XP systems this must point to windows\\system32"));
  cmdBrwDest = button(QStringLiteral("Browse"), {}, Frame3);
  auto* dest = new QHBoxLayout(Frame3);
  dest->addWidget(txtDest, 1);
  dest->addWidget(cmdBrwDest);
}

void frmMain::createLibraryFrame() {
  Frame2 = new QGroupBox(QStringLiteral("Libraries"));
  cmbFilter = new QComboBox(Frame2);
  cmbFilter->setEditable(true);
  // Typed filters are not added to the list.
  cmbFilter->setInsertPolicy(QComboBox::NoInsert);
  cmbFilter->addItems({QStringLiteral("*.ocx;*.ax"), QStringLiteral("*.dll;*.tlb"), QStringLiteral("*.rsc"),
                       QStringLiteral("*.ocx;*.dll;*.tlb;*.ax;*.rsc")});
  // No item is chosen; Filter puts the stored filter in the edit text later.
  cmbFilter->setCurrentIndex(-1);
  cmdSetFilter = button(QStringLiteral("Set"), {}, Frame2);
  File1 = new foldertree::FileListBox(Frame2);
  File1->setMultiSelect(true);
  // The list uses the default filter until the settings are applied.
  File1->setPattern(modProp::DefaultFilter());
  File1->setToolTip(QStringLiteral("Libraries in the current directory"));
  auto* filter = new QHBoxLayout;
  filter->addWidget(cmbFilter, 1);
  filter->addWidget(cmdSetFilter);
  auto* libraries = new QVBoxLayout(Frame2);
  libraries->addLayout(filter);
  libraries->addWidget(File1, 1);
}

void frmMain::createCommands() {
  // These buttons have no parent yet. In layOutWindow they become siblings in the central widget,
  // and that makes them exclusive with each other.
  optAll[0] = new QRadioButton(QStringLiteral("All Libraries"));
  optAll[0]->setToolTip(QStringLiteral("Select to install all libraries in the current directory"));
  optAll[1] = new QRadioButton(QStringLiteral("Selected Libraries"));
  optAll[1]->setToolTip(QStringLiteral("Select to install only selected libraries in the current directory"));
  optAll[0]->setChecked(true);
  chkOver = new QCheckBox(QStringLiteral("Overwrite Existing"));
  chkOver->setToolTip(QStringLiteral("Check to overwrite any existing libraries"));
  // Checked before chkOver_Click is connected, so this does not set modGen::State().Overwrite.
  chkOver->setChecked(true);
  cmdInstall = button(QStringLiteral("Install"), QStringLiteral("Click to install the libraries"), nullptr);
  cmdCopy = button(QStringLiteral("Copy"), QStringLiteral("Click to copy the libraries to the appropriate directory"),
                   nullptr);
  cmdReg = button(QStringLiteral("Reg"), {}, nullptr);
  cmdExit = button(QStringLiteral("Exit"), QStringLiteral("Click to exit this program"), nullptr);
  cmdCopy->setVisible(false);
  cmdReg->setVisible(false);
}

void frmMain::createProgressBar() {
  Picture1 = new QFrame;
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Picture1->setLineWidth(1);
  // The inner width is modIO::kBarWidth twips, plus the frame on both sides, so a full bar fits
  // inside.
  const int inner = forms::twipsToPixels(modIO::kBarWidth);
  Picture1->setFixedSize(inner + 2 * Picture1->frameWidth(), forms::twipsToPixels(285, Qt::Vertical));
  shpPbar = new QFrame(Picture1);
  shpPbar->setAutoFillBackground(true);
  QPalette palette = shpPbar->palette();
  // The bar fills with the palette's highlight colour.
  palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
  shpPbar->setPalette(palette);
  // Picture1 and shpPbar must both exist here; a width of zero hides the bar.
  SetBarWidth(0);
}

void frmMain::layOutWindow() {
  setWindowTitle(QStringLiteral("Tallowby Shelvright"));
  setWindowIcon(QIcon(QPixmap::fromImage(forms::suiteLogo(64))));

  auto* options = new QVBoxLayout;
  options->addWidget(optAll[0]);
  options->addWidget(optAll[1]);
  options->addSpacing(6);
  options->addWidget(chkOver);
  options->addStretch(1);
  for (QPushButton* b : {cmdInstall, cmdCopy, cmdReg, cmdExit}) options->addWidget(b);

  auto* middle = new QHBoxLayout;
  middle->addWidget(Frame2, 1);
  middle->addLayout(options);

  auto* central = new QWidget(this);
  auto* window = new QVBoxLayout(central);
  window->addWidget(Frame1);
  window->addWidget(Frame3);
  window->addLayout(middle, 1);
  window->addWidget(Picture1, 0, Qt::AlignHCenter);
  setCentralWidget(central);
  File1->setMinimumHeight(forms::twipsToPixels(2400, Qt::Vertical));
  // The window is at least as wide as the bar plus 40 pixels.
  resize(sizeHint().expandedTo(QSize(Picture1->width() + 40, 0)));
}

void frmMain::connectHandlers() {
  connect(chkOver, &QCheckBox::toggled, this, &frmMain::chkOver_Click);
  // Each keystroke saves the filter. Picking an item or pressing Return also applies it to the
  // list.
  connect(cmbFilter, &QComboBox::editTextChanged, this, &frmMain::cmbFilter_Change);
  connect(cmbFilter, &QComboBox::activated, this, &frmMain::cmbFilter_Click);
  // The line edit exists because the combo was made editable.
  connect(cmbFilter->lineEdit(), &QLineEdit::returnPressed, this, &frmMain::cmbFilter_Click);
  connect(cmdSetFilter, &QPushButton::clicked, this, &frmMain::cmdSetFilter_Click);
  connect(cmdBrwSource, &QPushButton::clicked, this, &frmMain::cmdBrwSource_Click);
  connect(cmdBrwDest, &QPushButton::clicked, this, &frmMain::cmdBrwDest_Click);
  connect(txtSource, &QLineEdit::textChanged, this, &frmMain::txtSource_Change);
  connect(txtDest, &QLineEdit::textChanged, this, &frmMain::txtDest_Change);
  connect(cmdInstall, &QPushButton::clicked, this, &frmMain::cmdInstall_Click);
  connect(mnuInstall, &QAction::triggered, this, &frmMain::cmdInstall_Click);
  connect(cmdCopy, &QPushButton::clicked, this, &frmMain::cmdCopy_Click);
  connect(mnuCopy, &QAction::triggered, this, &frmMain::cmdCopy_Click);
  connect(cmdReg, &QPushButton::clicked, this, &frmMain::cmdReg_Click);
  connect(mnuReg, &QAction::triggered, this, &frmMain::cmdReg_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
  connect(mnuExit, &QAction::triggered, this, &frmMain::cmdExit_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::Form_Load() {
  // Centred on the primary screen's available area; with no screen, the window is left where it
  // is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void frmMain::ShowMain() {
  show();
  raise();
  activateWindow();
}

void frmMain::HideMain() { hide(); }

// Runs write against the settings. A com::Error becomes a critical message box instead of leaving
// this method, so callers go on.
template <typename Write>
void frmMain::save(Write write) {
  try {
    write(modGen::Prop());
  } catch (const com::Error& e) {
    forms::MsgBox(QStringLiteral("The setting could not be saved\r\n%1").arg(e.description), forms::vbCritical,
                  forms::App::Title());
  }
}

// Setting the folder boxes fires their change handlers. Those save the same folders back, and
// txtSource's handler also points the file list at the folder.
void frmMain::ApplySettings() {
  const modProp& prop = modGen::Prop();
  const bool copyEnabled = prop.Get_Copy_en();
  cmdCopy->setVisible(copyEnabled);
  mnuCopy->setVisible(copyEnabled);
  const bool regEnabled = prop.Get_Reg_en();
  cmdReg->setVisible(regEnabled);
  mnuReg->setVisible(regEnabled);
  txtDest->setText(prop.Get_Dest_fol());
  txtSource->setText(prop.Get_Source_fol());
  try {
    // If the stored filter differs from the combo, Filter changes the combo text, and that fires
    // cmbFilter_Change, which saves it back.
    File1->setPattern(Filter());
  } catch (const com::Error&) {
    // A filter mistyped in the registry: say so and keep listing with the one in use.
    forms::MsgBox(kFilterMessage);
  }
}

// Returns the stored filter and puts it in the combo only when it differs, so an equal text raises
// no change signal.
QString frmMain::Filter() {
  const QString filter = modGen::Prop().Get_Filter();
  if (cmbFilter->currentText() != filter) cmbFilter->setEditText(filter);
  return filter;
}

void frmMain::chkOver_Click() { modGen::State().Overwrite = chkOver->isChecked(); }

// Only saves; the list keeps its pattern until Set, Return or a pick.
void frmMain::cmbFilter_Change() {
  const QString text = cmbFilter->currentText();
  save([&](const modProp& prop) { prop.Set_Filter(text); });
}

void frmMain::cmbFilter_Click() {
  const QString text = cmbFilter->currentText();
  save([&](const modProp& prop) { prop.Set_Filter(text); });
  // The pattern is read back through Filter, so if the save above failed, the older stored filter
  // is listed.
  cmdSetFilter_Click();
}

void frmMain::cmdSetFilter_Click() {
  try {
    File1->setPattern(Filter());
  } catch (const com::Error&) {
    forms::MsgBox(kFilterMessage);
  }
}

void frmMain::cmdBrwSource_Click() {
  const QString folder = forms::BrowseForFolder(this, QStringLiteral("Select Location Of Files"));
  // An empty result means the browse was cancelled.
  if (!folder.isEmpty()) txtSource->setText(folder);
}

void frmMain::cmdBrwDest_Click() {
  const QString folder = forms::BrowseForFolder(this, QStringLiteral("Select Windows\\System folder (system32 on NT & XP)"));
  if (!folder.isEmpty()) txtDest->setText(folder);
}

void frmMain::txtSource_Change() {
  const QString text = txtSource->text();
  // A folder that does not exist (yet: the person is still typing) leaves the list alone.
  File1->setPath(text);
  // An empty box stays empty; any other text is stored with WithTrailingSlash applied.
  save([&](const modProp& prop) { prop.Set_Source_fol(text.isEmpty() ? text : WithTrailingSlash(text)); });
}

void frmMain::txtDest_Change() {
  const QString text = txtDest->text();
  save([&](const modProp& prop) { prop.Set_Dest_fol(text.isEmpty() ? text : WithTrailingSlash(text)); });
}

// running_ refuses a second run while one is going. During the run, the listed commands and the
// menu bar are disabled and the cursor is busy; afterwards they are restored. The All/Selected
// options, Overwrite and the filter combo stay enabled.
void frmMain::run(bool doRegister, bool doCopy) {
  if (running_) return;
  running_ = true;
  const QList<QWidget*> commands{cmdInstall, cmdCopy, cmdReg, cmdExit, cmdSetFilter, cmdBrwSource, cmdBrwDest};
  for (QWidget* w : commands) w->setEnabled(false);
  menuBar()->setEnabled(false);
  setCursor(Qt::BusyCursor);
  modIO::RunLibraries(*this, doRegister, doCopy);
  unsetCursor();
  menuBar()->setEnabled(true);
  for (QWidget* w : commands) w->setEnabled(true);
  running_ = false;
}

void frmMain::cmdInstall_Click() { run(true, true); }

void frmMain::cmdCopy_Click() { run(false, true); }

// Checked here too, so the destination is not swapped while a run is going. If reading or swapping
// the folders raises, the error is reported under "Processing" and nothing runs.
void frmMain::cmdReg_Click() {
  if (running_) return;
  // The files are registered where they lie: the destination is the source for this run.
  const modProp& prop = modGen::Prop();
  QString kept;
  try {
    kept = prop.Get_Dest_fol();
    prop.Set_Dest_fol(prop.Get_Source_fol());
  } catch (const com::Error& e) {
    modGen::ReportError(e, QStringLiteral("Processing"));
    return;
  }
  run(true, false);
  // The old destination goes back through save, so a failure to restore it shows a message.
  save([&](const modProp& p) { p.Set_Dest_fol(kept); });
}

void frmMain::cmdExit_Click() { modGen::EndProgram(); }

// The about box is made once and refilled each time it is shown.
void frmMain::mnuAbout_Click() {
  if (!about_) about_ = new frmAbout(this);
  about_->Form_Load();
  about_->show();
  about_->raise();
  about_->activateWindow();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // A run cannot be stopped halfway; the window goes once it is over.
  if (running_) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void frmMain::SetBarWidth(double twips) {
  // A shape's width is a single-precision number: step * count lands on the full width.
  twips = static_cast<float>(twips);
  barWidth_ = twips;
  const int frame = Picture1->frameWidth();
  // The twips become pixels, and the bar fills the height inside the frame.
  shpPbar->setGeometry(frame, frame, forms::twipsToPixels(twips), Picture1->height() - 2 * frame);
  // A width of zero or less hides the bar.
  shpPbar->setVisible(twips > 0);
  emit BarWidthChanged(twips);
}

}  // namespace shelvright
