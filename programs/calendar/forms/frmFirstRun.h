#pragma once
// The first start's welcome: create a new calendar file or open one.
#include "programs/common/FirstRunForm.h"

namespace calendarapp {

class frmMain;

class frmFirstRun : public common::FirstRunForm {
  Q_OBJECT
 public:
  frmFirstRun(frmMain& main, QWidget* owner);

  void cmdNew_Click() override;
  void cmdOpen_Click() override;

 private:
  frmMain& main_;
};

}  // namespace calendarapp
