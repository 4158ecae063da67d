/*
 * A dialog that shows every setting in kPairs as a True/False radio pair, plus the version in
 * three boxes. Values are loaded from the main form's modProp during construction and written back
 * on Apply or OK. kPairs alone decides which settings exist and their grid order. Form_Load and
 * Save send Adv_mode, Debug_mode and FirstRun to their own getters and setters and every other
 * setting through the generic flag calls. Apply and OK then reapply the enable flags to the main
 * form. Reset asks twice and goes through modProp without saving the shown values.
 */
#include "programs/calendar/forms/frmHidOpt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modFile.h"
#include "programs/calendar/modProp.h"

namespace calendarapp {

namespace {
// A setting name and its caption, kept as static Latin-1 text.
struct PairText {
  const char* setting;
  const char* caption;
};
// In the form's order.
const PairText kPairs[] = {
    {"New_en", "New Enabled"},         {"Open_en", "Open Enabled"},         {"Del_en", "Delete Enabled"},
    {"Cal_en", "Calendar Enabled"},    {"Date_en", "Date Enabled"},         {"Details_en", "Details Enabled"},
    {"Today_en", "Today Enabled"},     {"Print_en", "Print Enabled"},       {"DBgrid_en", "Entry Grid Enabled"},
    {"Adv_mode", "Advanced Mode"},     {"Debug_mode", "Debug Mode"},        {"FirstRun", "First Run"},
};
}  // namespace

frmHidOpt::frmHidOpt(frmMain& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("Hidden Options"));
  auto* grid = new QGridLayout;
  int row = 0;
  // The 12 pairs fill 4 rows of 3 group boxes.
  for (const PairText& pairText : kPairs) {
    auto* box = new QGroupBox(QString::fromLatin1(pairText.caption), this);
    auto* t = new QRadioButton(QStringLiteral("True"), box);
    auto* f = new QRadioButton(QStringLiteral("False"), box);
    auto* line = new QHBoxLayout(box);
    line->addWidget(t);
    line->addWidget(f);
    // For example, the eighth pair (row 7) lands in grid row 2, column 1.
    grid->addWidget(box, row / 3, row % 3);
    // pairs keeps the order of kPairs. Pair() searches it from the front.
    pairs.push_back({QString::fromLatin1(pairText.setting), QString::fromLatin1(pairText.caption), t, f});
    ++row;
  }
  auto* version = new QGroupBox(QStringLiteral("App Version"), this);
  auto* verLine = new QHBoxLayout(version);
  for (size_t i = 0; i < txtVer.size(); ++i) {
    txtVer[i] = new QLineEdit(version);
    // Each version part takes at most 5 characters.
    txtVer[i]->setMaxLength(5);
    verLine->addWidget(txtVer[i]);
    // Dots go only between boxes, so 3 boxes get 2 dots.
    if (i + 1 < txtVer.size()) verLine->addWidget(new QLabel(QStringLiteral("."), version));
  }
  cmdApply = new QPushButton(QStringLiteral("Apply"), this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdReset = new QPushButton(QStringLiteral("Reset"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdReset);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdApply);
  auto* window = new QVBoxLayout(this);
  window->addLayout(grid);
  window->addWidget(version);
  window->addLayout(buttons);
  connect(cmdApply, &QPushButton::clicked, this, &frmHidOpt::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmHidOpt::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmHidOpt::cmdCancel_Click);
  connect(cmdReset, &QPushButton::clicked, this, &frmHidOpt::cmdReset_Click);
  cmdOK->setDefault(true);
  // Loading comes last, once every radio button and version box exists.
  Form_Load();
}

frmHidOpt::OptionPair* frmHidOpt::Pair(const QString& setting) {
  for (OptionPair& p : pairs) {
    // The first match wins; an unknown setting gives nullptr.
    if (p.setting == setting) return &p;
  }
  return nullptr;
}

void frmHidOpt::Form_Load() {
  const modProp& prop = main_.Prop();
  for (OptionPair& p : pairs) {
    // Exactly one button of each pair ends checked, because the two buttons share a group box and
    // are exclusive there.
    bool value = true;
    if (p.setting == QLatin1String("Adv_mode")) value = prop.Get_Adv_mode();
    else if (p.setting == QLatin1String("Debug_mode")) value = prop.Get_Debug_mode();
    else if (p.setting == QLatin1String("FirstRun")) value = prop.Get_FirstRun();
    else value = prop.Get_Flag(p.setting);
    (value ? p.optTrue : p.optFalse)->setChecked(true);
  }
  // A version of more or fewer parts fills what it has; the rest stays empty.
  const QStringList parts = prop.Get_Version().split(u'.');
  for (size_t i = 0; i < txtVer.size(); ++i) txtVer[i]->setText(parts.value(qsizetype(i)));
}

QString frmHidOpt::Set_Ver() const {
  // Empty boxes still get their dots. Only the first box filled with "1" gives "1..".
  return txtVer[0]->text() + u'.' + txtVer[1]->text() + u'.' + txtVer[2]->text();
}

void frmHidOpt::Save() {
  const modProp& prop = main_.Prop();
  for (const OptionPair& p : pairs) {
    // A setting is saved as False whenever True isn't checked.
    const bool value = p.optTrue->isChecked();
    if (p.setting == QLatin1String("Adv_mode")) prop.Set_Adv_mode(value);
    else if (p.setting == QLatin1String("Debug_mode")) prop.Set_Debug_mode(value);
    else if (p.setting == QLatin1String("FirstRun")) prop.Set_FirstRun(value);
    else prop.Set_Flag(p.setting, value);
  }
  prop.Set_Version(Set_Ver());
}

void frmHidOpt::cmdApply_Click() {
  Save();
  // Flags are applied only after Save has stored the values.
  modFile::ApplyEnableFlags(main_);
}

void frmHidOpt::cmdOK_Click() {
  // OK is Apply followed by closing the dialog.
  cmdApply_Click();
  accept();
}

void frmHidOpt::cmdCancel_Click() { reject(); }

void frmHidOpt::cmdReset_Click() {
  // Any answer but Yes leaves every setting as it was.
  if (forms::MsgBox(QStringLiteral("Are you sure you wish to reset to the factory defaults"),
                    forms::vbYesNo | forms::vbQuestion, forms::App::Title()) != forms::vbYes)
    return;
  const int full = forms::MsgBox(
      QStringLiteral("Do you wish to do a full reset?\r\n"
                     "If you do a full reset after reset you will be forced to create a new calendar\r\n"
                     "If you do not do a full reset you will be forced to open an EXISTING calendar\r\n"
                     "All other settings will be reset either way"),
      forms::vbYesNoCancel | forms::vbQuestion, forms::App::Title());
  // Cancel at the second question stops before anything is reset. Yes asks for a full reset and No
  // for a partial one.
  if (full == forms::vbCancel) return;
  main_.Prop().Reset(full == forms::vbYes);
  modFile::ApplyEnableFlags(main_);
  // The dialog closes without Save, so the radio states still shown are not written over the reset
  // values.
  accept();
}

}  // namespace calendarapp
