#pragma once
// The hidden options: every enable flag and option, the home page and the version text, and the
// reset to factory defaults that starts the program again.
#include <QDialog>
#include <array>

#include "programs/skiffway/forms/OptionPair.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace skiffway {

class frmMain;

class frmHidOpt : public QDialog {
  Q_OBJECT
 public:
  explicit frmHidOpt(frmMain& main);

  void LoadOptions();
  // Raises when a setting cannot be written.
  void SaveOptions();
  // Splits txtVersion into the three version boxes.
  void Set_Ver();

  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click() { close(); }
  void cmdReset_Click();
  void cmdDefault_Click();
  void cmdBlank_Click();
  void txtVer_Change();

  QTabWidget* Tab1;
  OptionPair optBack, optForw, optStop, optRef, optHome, optSearch;
  QLineEdit* txtHP;
  QPushButton* cmdDefault;
  QPushButton* cmdBlank;
  OptionPair optNew, optOpen, optClose, optPref, optQuit, optAddress, optDebug, optAuto;
  std::array<QLineEdit*, 3> txtVer{};
  QLineEdit* txtVersion;
  QPushButton* cmdApply;
  QPushButton* cmdReset;
  QPushButton* cmdCancel;
  QPushButton* cmdOK;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* createBrowserTab();
  QWidget* createGeneralTab();
  bool save();

  frmMain& main_;
  bool settingVersion_ = false;
};

}  // namespace skiffway
