#pragma once
// The design-time page "Tray Icon": InTray, ToolTip and Enabled of the selected control.
#include "platform/com/PropertyPage.h"

class QCheckBox;
class QLineEdit;

namespace tray {

class Tray;

class TrayPropertyPage : public com::PropertyPage {
  Q_OBJECT

 public:
  TrayPropertyPage(Tray& tray, QWidget* parent = nullptr);

 protected:
  void readFields() override;
  void writeFields() override;

 private:

  Tray& tray_;
  QCheckBox* chkInTray_;
  QLineEdit* txtToolTip_;
  QCheckBox* chkEnabled_;
};

}  // namespace tray
