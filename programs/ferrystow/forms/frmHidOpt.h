#pragma once
// The hidden options: the wizard's less common settings, and a reset to factory defaults.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ferrystow {

class modProp;

// A dialog: Escape cancels it like the Cancel button.
class frmHidOpt : public QDialog {
  Q_OBJECT
 public:
  frmHidOpt(const modProp& prop, QWidget* parent = nullptr);

  void cmdOK_Click();
  void cmdCancel_Click();
  // Asks first; then the owner resets and starts the program again.
  void cmdReset_Click();

  QCheckBox* chkMode0_en;
  QCheckBox* chkMode1_en;
  QCheckBox* chkUseDefault;
  QCheckBox* chkRecurse;
  QCheckBox* chkSysHid;
  QCheckBox* chkFreshen;
  QCheckBox* chkOverwrite;
  QCheckBox* chkExtractNew;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdReset;

 signals:
  void resetRequested();
  void optionsSaved();

 private:
  void Form_Load();

  const modProp& prop_;
};

}  // namespace ferrystow
