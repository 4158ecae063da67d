#pragma once
// The first start's welcome: create a new calendar file or open one.
#include <QDialog>

class QLabel;
class QPushButton;

namespace calendarapp {

class frmMain;

class frmFirstRun : public QDialog {
  Q_OBJECT
 public:
  frmFirstRun(frmMain& main, QWidget* owner);

  void cmdNew_Click();
  void cmdOpen_Click();

  QLabel* lblWelc;
  QPushButton* cmdNew;
  QPushButton* cmdOpen;

 private:
  frmMain& main_;
};

}  // namespace calendarapp
