#pragma once
// The design-time page "Tray Icon": InTray, ToolTip and Enabled of the selected control.
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace tray {

class Tray;

class TrayPropertyPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool changed READ changed)

 public:
  TrayPropertyPage(Tray& tray, QWidget* parent = nullptr);
  bool changed() const { return changed_; }

 public slots:
  // Writes the fields to the control and raises `applied`.
  void apply();

 signals:
  void applied();

 private:
  void readBack();
  void markChanged() { changed_ = true; }

  Tray& tray_;
  QCheckBox* chkInTray_;
  QLineEdit* txtToolTip_;
  QCheckBox* chkEnabled_;
  bool changed_ = false;
};

}  // namespace tray
