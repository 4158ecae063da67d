#pragma once
// "Hidden Options": every setting as a True/False pair, the version in three boxes, Apply, OK,
// Cancel and Reset.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace calendarapp {

class frmMain;

class frmHidOpt : public QDialog {
  Q_OBJECT
 public:
  explicit frmHidOpt(frmMain& main);

  struct OptionPair {
    QString setting;  // the registry value
    QString caption;
    QRadioButton* optTrue;
    QRadioButton* optFalse;
  };

  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdReset_Click();
  // The version from its three boxes, joined with ".".
  QString Set_Ver() const;
  // The pair of a setting ("New_en", "Adv_mode", ...), or null.
  OptionPair* Pair(const QString& setting);

  std::vector<OptionPair> pairs;
  std::array<QLineEdit*, 3> txtVer;
  QPushButton* cmdApply;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdReset;

 private:
  void Form_Load();
  void Save();

  frmMain& main_;
};

}  // namespace calendarapp
