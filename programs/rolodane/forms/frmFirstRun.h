#pragma once
// "Welcome": the first start creates a contacts file or opens one.
#include "programs/common/FirstRunForm.h"

namespace rolodane {

class frmMain;

class frmFirstRun : public common::FirstRunForm {
  Q_OBJECT
 public:
  frmFirstRun(frmMain& main, QWidget* owner);

  // Any error, a cancelled dialog included, leaves the form open.
  void cmdNew_Click() override;
  void cmdOpen_Click() override;

 private:
  frmMain& main_;
};

}  // namespace rolodane
