#pragma once
// The hidden options: the default folders, the enable flags of Copy and Reg, the debug switch and
// the version the about box shows, and a reset to factory defaults.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace shelvright {

class frmMain;

class frmHidOpt : public QDialog {
  Q_OBJECT
 public:
  explicit frmHidOpt(frmMain* main);

  // Fills the form from the settings.
  void Form_Load();
  // Stores the form and applies it to the main window.
  void cmdOK_Click();
  void cmdCancel_Click();
  // Asks first; deletes the settings (modProp::ResetValueNames) and applies the defaults.
  void cmdReset_Click();

  QLineEdit* txtSource;
  QLineEdit* txtDest;
  QCheckBox* chkCopy_en;
  QCheckBox* chkReg_en;
  QCheckBox* chkDebug_Mode;
  QLineEdit* txtVersion;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdReset;

 private:
  frmMain* main_;
};

}  // namespace shelvright
