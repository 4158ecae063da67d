/*
 * A dialog for the program's hidden options: fourteen true/false flags split over a Browser tab
 * and a General tab, a home page box, and a version typed into three boxes. The kFlags table
 * drives the flags: addFlags builds each one's OptionPair on its tab, LoadOptions fills every pair
 * through the flag's getter, and SaveOptions writes each pair back through its setter. The full
 * version text sits in a hidden box; Set_Ver splits it into the three boxes and txtVer_Change
 * joins them back. Apply and OK save and then reapply the enable flags to the main window, while
 * Reset deletes the settings key and restarts the program.
 */
#include "programs/common/ProgramHooks.h"
#include "programs/skiffway/forms/frmHidOpt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/skiffway/forms/frmMain.h"
#include "programs/skiffway/modChange_Enable.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/modProp.h"

namespace skiffway {

namespace {
// The key under HKEY_CURRENT_USER that Reset deletes as a whole.
const QString kSettingsKey = QStringLiteral("Software\\Tallowby\\Skiffway");

// One flag of the dialog: its tab, option pair, caption, and the setting it shows and saves.
struct FlagOption {
  int tab;  // 0 Browser, 1 General
  // A pointer to a member, so one table row can name which of the form's own OptionPair fields it
  // fills.
  OptionPair frmHidOpt::*pair;
  const char* caption;
  bool (modProp::*get)() const;
  // The setter is a const member, so it can be called through the const modProp that main_.Prop()
  // gives.
  void (modProp::*set)(bool) const;
};

// Table order sets the grid position: a tab's n-th entry goes to row n/2, column n%2. For example,
// Refresh is the fourth Browser entry (n = 3), so it lands in row 1, column 1.
const FlagOption kFlags[] = {
    {0, &frmHidOpt::optBack, "Back Enabled", &modProp::Get_Back_en, &modProp::Set_Back_en},
    {0, &frmHidOpt::optForw, "Forward Enabled", &modProp::Get_Forw_en, &modProp::Set_Forw_en},
    {0, &frmHidOpt::optStop, "Stop Enabled", &modProp::Get_Stop_en, &modProp::Set_Stop_en},
    {0, &frmHidOpt::optRef, "Refresh Enabled", &modProp::Get_Ref_en, &modProp::Set_Ref_en},
    {0, &frmHidOpt::optHome, "Home Enabled", &modProp::Get_Home_en, &modProp::Set_Home_en},
    {0, &frmHidOpt::optSearch, "Search Enabled", &modProp::Get_Search_en, &modProp::Set_Search_en},
    {1, &frmHidOpt::optNew, "New Enabled", &modProp::Get_New_en, &modProp::Set_New_en},
    {1, &frmHidOpt::optOpen, "Open Enabled", &modProp::Get_Open_en, &modProp::Set_Open_en},
    {1, &frmHidOpt::optClose, "Close All Enabled", &modProp::Get_Close_en, &modProp::Set_Close_en},
    {1, &frmHidOpt::optPref, "Prefrences Enabled", &modProp::Get_Pref_en, &modProp::Set_Pref_en},
    {1, &frmHidOpt::optQuit, "Quit Enabled", &modProp::Get_Quit_en, &modProp::Set_Quit_en},
    {1, &frmHidOpt::optAddress, "Address Enabled", &modProp::Get_Address_en, &modProp::Set_Address_en},
    {1, &frmHidOpt::optDebug, "Debug Mode Enabled", &modProp::Get_Debug_mode, &modProp::Set_Debug_mode},
    {1, &frmHidOpt::optAuto, "Auto New Window", &modProp::Get_Auto_New_en, &modProp::Set_Auto_New_en},
};

// Creates the tab's option pairs, two to a row; returns the first free row.
int addFlags(frmHidOpt& form, int tab, QWidget* page, QGridLayout* grid) {
  int i = 0;
  for (const FlagOption& flag : kFlags) {
    if (flag.tab != tab) continue;
    // The reference points at the form's field, so the assignment below replaces the form's own
    // pair.
    OptionPair& pair = form.*flag.pair;
    pair = makeOptionPair(QString::fromLatin1(flag.caption), page);
    grid->addWidget(pair.frame, i / 2, i % 2);
    ++i;
  }
  // This rounds up to whole rows: six Browser flags give rows 0 to 2 and return 3, and eight
  // General flags return 4.
  return (i + 1) / 2;
}
}  // namespace

frmHidOpt::frmHidOpt(frmMain& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("Hidden Options"));
  Tab1 = new QTabWidget(this);
  // Both tabs must be built before the connects below, because those connects use cmdDefault,
  // cmdBlank and txtVer, which the tabs create.
  Tab1->addTab(createBrowserTab(), QStringLiteral("Browser"));
  Tab1->addTab(createGeneralTab(), QStringLiteral("General"));

  cmdApply = new QPushButton(QStringLiteral("Apply"), this);
  cmdReset = new QPushButton(QStringLiteral("Reset"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdApply);
  buttons->addWidget(cmdReset);
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  auto* window = new QVBoxLayout(this);
  window->addWidget(Tab1);
  window->addLayout(buttons);
  // The layouts are complete at this point, so the hint covers every control and the dialog keeps
  // that size.
  setFixedSize(sizeHint());

  connect(cmdApply, &QPushButton::clicked, this, &frmHidOpt::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmHidOpt::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmHidOpt::cmdCancel_Click);
  connect(cmdReset, &QPushButton::clicked, this, &frmHidOpt::cmdReset_Click);
  connect(cmdDefault, &QPushButton::clicked, this, &frmHidOpt::cmdDefault_Click);
  connect(cmdBlank, &QPushButton::clicked, this, &frmHidOpt::cmdBlank_Click);
  for (QLineEdit* box : txtVer) connect(box, &QLineEdit::textChanged, this, &frmHidOpt::txtVer_Change);
  // Focus landing on the first True button of either tab brings that tab to the front; see
  // eventFilter.
  optBack.opt[0]->installEventFilter(this);
  optNew.opt[0]->installEventFilter(this);

  Tab1->setCurrentIndex(0);
  // This runs last, because it needs txtVersion, txtHP and every pair to exist.
  LoadOptions();
}

QWidget* frmHidOpt::createBrowserTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const int row = addFlags(*this, 0, page, grid);
  // The Search pair can't be changed here, but kFlags still loads and saves its value.
  optSearch.frame->setEnabled(false);
  auto* fraHP = new QGroupBox(QStringLiteral("Homepage"), page);
  txtHP = new QLineEdit(fraHP);
  cmdDefault = new QPushButton(QStringLiteral("Use Default"), fraHP);
  cmdBlank = new QPushButton(QStringLiteral("Use Blank"), fraHP);
  auto* hp = new QHBoxLayout(fraHP);
  hp->addWidget(txtHP, 1);
  hp->addWidget(cmdDefault);
  hp->addWidget(cmdBlank);
  grid->addWidget(fraHP, row, 0, 1, 2);
  grid->setRowStretch(row + 1, 1);
  return page;
}

QWidget* frmHidOpt::createGeneralTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const int row = addFlags(*this, 1, page, grid);
  auto* fraVer = new QGroupBox(QStringLiteral("App Version"), page);
  auto* ver = new QHBoxLayout(fraVer);
  for (size_t i = 0; i < txtVer.size(); ++i) {
    txtVer[i] = new QLineEdit(fraVer);
    txtVer[i]->setObjectName(QStringLiteral("txtVer_%1").arg(i));
    ver->addWidget(txtVer[i]);
    if (i + 1 < txtVer.size()) ver->addWidget(new QLabel(QStringLiteral("."), fraVer));
  }
  txtVersion = new QLineEdit(fraVer);
  // The hidden box holds the whole version string; SaveOptions reads it from here and never from
  // the three visible boxes.
  txtVersion->setVisible(false);
  grid->addWidget(fraVer, row, 0, 1, 2);
  grid->setRowStretch(row + 1, 1);
  return page;
}

void frmHidOpt::LoadOptions() {
  const modProp& prop = main_.Prop();
  for (const FlagOption& flag : kFlags) (this->*flag.pair).fill((prop.*flag.get)());
  txtVersion->setText(prop.Get_Version());
  // This must follow the setText above, because it splits whatever txtVersion holds.
  Set_Ver();
  txtHP->setText(prop.Get_Homepage());
}

void frmHidOpt::SaveOptions() {
  const modProp& prop = main_.Prop();
  for (const FlagOption& flag : kFlags) (prop.*flag.set)((this->*flag.pair).value());
  prop.Set_Homepage(txtHP->text());
  prop.Set_Version(txtVersion->text());
}

void frmHidOpt::Set_Ver() {
  // Parts after the third stay in the third box with their dots, so the text comes back whole.
  const QString version = txtVersion->text();
  std::array<QString, 3> parts;
  size_t part = 0;
  for (const QChar c : version) {
    if (c == u'.' && part + 1 < parts.size())
      ++part;
    else
      parts[part] += c;
  }
  // Each setText fires textChanged. Without this guard, txtVer_Change would rebuild txtVersion
  // from half-updated boxes, cutting "1.2.3" down to mixed old and new parts partway through the
  // loop.
  settingVersion_ = true;
  for (size_t i = 0; i < parts.size(); ++i) txtVer[i]->setText(parts[i]);
  settingVersion_ = false;
}

void frmHidOpt::txtVer_Change() {
  // This skips the changes Set_Ver makes itself, so that only the person's typing rewrites the
  // hidden text.
  if (settingVersion_) return;
  // Empty trailing parts add no dots: "3.1" stays "3.1".
  QStringList parts{txtVer[0]->text(), txtVer[1]->text(), txtVer[2]->text()};
  while (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
  // Boxes "3", "1" and "" give "3.1"; an empty middle part keeps its dots, so "3", "" and "1" give
  // "3..1"; all empty gives "".
  txtVersion->setText(parts.join(u'.'));
}

bool frmHidOpt::save() {
  try {
    SaveOptions();
  } catch (const com::Error& e) {
    forms::MsgBox(QStringLiteral("The options were not saved\n%1").arg(e.description), forms::vbCritical,
                  forms::App::Title());
    return false;
  }
  // The main window's controls are updated only after every setting was written without an error.
  ApplyEnableFlags(main_);
  return true;
}

void frmHidOpt::cmdApply_Click() { save(); }

void frmHidOpt::cmdOK_Click() {
  // A failed save leaves the dialog open with the person's choices still in it.
  if (save()) close();
}

void frmHidOpt::cmdDefault_Click() { txtHP->setText(kDefaultHomepage); }

void frmHidOpt::cmdBlank_Click() { txtHP->setText(QStringLiteral("about:blank")); }

void frmHidOpt::cmdReset_Click() {
  const QString title = forms::App::Title();
  // vbDefaultButton2 makes No the default answer, so pressing Enter does not reset.
  if (forms::MsgBox(QStringLiteral("Are you sure you wish to reset to the factory defaults"),
                    forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, title) != forms::vbYes)
    return;
  com::Dispatch* reg = main_.Prop().registry();
  try {
    // A missing control goes through the same message as a failing call.
    if (!reg) throw com::Error{429, title, QStringLiteral("The registry control is not available")};
    reg->let(reg::kClassKey, static_cast<int32_t>(reg::HKEY_CURRENT_USER));
    reg->let(reg::kSectionKey, kSettingsKey);
    // The class and section properties are set first, and the delete call then acts on that key.
    reg->call(reg::kDeleteKey);
    // With the key gone, the executable's location and name are written back before the restart.
    main_.Prop().Set_EXELoc(forms::App::Path());
    main_.Prop().Set_EXEname(forms::App::EXEName());
  } catch (const com::Error& e) {
    forms::MsgBox(QStringLiteral("The settings were not reset\n%1").arg(e.description), forms::vbCritical, title);
    return;
  }
  forms::MsgBox(QStringLiteral("Tallowby Skiffway will now restart\nThis must be done to apply new settings"),
                forms::vbInformation, title);
  try {
    modMain::RestartProgram();
  } catch (const com::Error& e) {
    forms::MsgBox(QStringLiteral("Tallowby Skiffway could not be started again\n%1").arg(e.description),
                  forms::vbCritical, title);
  }
  // This runs whether or not the restart worked, so this instance always ends after a confirmed
  // reset.
  common::EndProgram();
}

bool frmHidOpt::eventFilter(QObject* watched, QEvent* event) {
  // Only FocusIn is handled here; the event still passes on to QDialog unchanged.
  if (event->type() == QEvent::FocusIn) {
    if (watched == optBack.opt[0]) Tab1->setCurrentIndex(0);
    if (watched == optNew.opt[0]) Tab1->setCurrentIndex(1);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace skiffway
