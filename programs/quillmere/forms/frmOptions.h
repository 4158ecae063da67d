#pragma once
// The options dialog: the four switches and the open/save location.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quillmere {

class frmMain;

class frmOptions : public QDialog {
  Q_OBJECT
 public:
  explicit frmOptions(frmMain& main);

  // Fills the dialog from the settings; stores the dialog into the settings.
  void GetSet();
  void SaveSet();

  void cmdBrowse_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  QCheckBox* chkAutoNew;
  QCheckBox* chkTray;
  QCheckBox* chkSticky;
  QCheckBox* chkDicLoad;
  QLineEdit* txtOSloc;
  QPushButton* cmdBrowse;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  frmMain& main_;
};

}  // namespace quillmere
