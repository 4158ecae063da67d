#pragma once
// "Welcome": the first start creates a contacts file or opens one.
#include <QDialog>

class QLabel;
class QPushButton;

namespace rolodane {

class frmMain;

class frmFirstRun : public QDialog {
  Q_OBJECT
 public:
  frmFirstRun(frmMain& main, QWidget* owner);

  // Any error, a cancelled dialog included, leaves the form open.
  void cmdNew_Click();
  void cmdOpen_Click();

  QLabel* lblWelc;
  QPushButton* cmdNew;
  QPushButton* cmdOpen;

 private:
  frmMain& main_;
};

}  // namespace rolodane
