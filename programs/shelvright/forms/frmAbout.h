#pragma once
// The about box of the Help menu. Typing the six capital letters of the hidden sequence and then
// Enter opens the hidden options; a wrong key starts the sequence again.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace shelvright {

class frmHidOpt;
class frmMain;

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  // The letters, in order, that lead to the hidden options.
  static const QString kHiddenKeys;

  explicit frmAbout(frmMain* main);

  // Fills the box from the settings (the stored "Version").
  void Form_Load();
  void cmdOK_Click();
  frmHidOpt* HiddenOptions() const;

  QLabel* imgLogo;
  QLabel* lblTitle;
  QLabel* lblDescription;
  QLabel* lblVersion;
  QPushButton* cmdOK;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowHiddenOptions();

  frmMain* main_;
  int typed_ = 0;  // letters of the sequence typed so far
  QPointer<frmHidOpt> hidOpt_;
};

}  // namespace shelvright
