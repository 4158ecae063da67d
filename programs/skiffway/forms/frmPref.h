#pragma once
// The preferences: the home page, whether a window opens at start, and (shown only) whether the
// program stays in the tray when its last window closes.
#include <QDialog>

#include "programs/skiffway/forms/OptionPair.h"

class QLineEdit;
class QPushButton;

namespace skiffway {

class frmMain;

class frmPref : public QDialog {
  Q_OBJECT
 public:
  explicit frmPref(frmMain& main);

  void LoadPrefs();
  void SavePrefs();
  void cmdOK_Click();
  void cmdCancel_Click() { reject(); }
  void cmdCurrent_Click();
  void cmdDefault_Click();
  void cmdBlank_Click();

  QGroupBox* fraHP;
  QLineEdit* txtHP;
  QPushButton* cmdCurrent;
  QPushButton* cmdDefault;
  QPushButton* cmdBlank;
  OptionPair optAuto;
  OptionPair optQuit;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  frmMain& main_;
};

}  // namespace skiffway
