#pragma once
// The one main window: source and destination folders, the library list with its filter, all or
// selected, overwrite, the Install, Copy, Reg and Exit commands, and the progress bar.
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "platform/foldertree/FileListBox.h"
#include "programs/shelvright/forms/frmAbout.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace shelvright {

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // Public members other forms call.
  void ShowMain();
  void HideMain();

  // Enable flags, folders and filter from the settings.
  void ApplySettings();

  // The handlers, as a person's actions reach them.
  void chkOver_Click();
  void cmbFilter_Change();
  void cmbFilter_Click();
  void cmdSetFilter_Click();
  void cmdBrwSource_Click();
  void cmdBrwDest_Click();
  void txtSource_Change();
  void txtDest_Change();
  void cmdInstall_Click();
  void cmdCopy_Click();
  void cmdReg_Click();
  void cmdExit_Click();
  void mnuAbout_Click();

  // The progress bar's width in twips (0 to 5750).
  double BarWidth() const { return barWidth_; }
  void SetBarWidth(double twips);
  bool Running() const { return running_; }
  frmAbout* About() const { return about_; }

  QGroupBox* Frame1;
  QLineEdit* txtSource;
  QPushButton* cmdBrwSource;
  QGroupBox* Frame3;
  QLineEdit* txtDest;
  QPushButton* cmdBrwDest;
  QGroupBox* Frame2;
  QComboBox* cmbFilter;
  QPushButton* cmdSetFilter;
  foldertree::FileListBox* File1;
  std::array<QRadioButton*, 2> optAll;  // 0 "All Libraries", 1 "Selected Libraries"
  QCheckBox* chkOver;
  QPushButton* cmdInstall;
  QPushButton* cmdCopy;
  QPushButton* cmdReg;
  QPushButton* cmdExit;
  QFrame* Picture1;
  QFrame* shpPbar;

  QMenu* mnuFile;
  QAction* mnuInstall;
  QAction* mnuCopy;
  QAction* mnuReg;
  QAction* mnuExit;
  QMenu* mnuHelp;
  QAction* mnuAbout;

 signals:
  // Every change of the bar, so a watcher sees each step of a run.
  void BarWidthChanged(double twips);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createMenus();
  void createFolderFrames();
  void createLibraryFrame();
  void createCommands();
  void createProgressBar();
  void layOutWindow();
  void connectHandlers();
  void Form_Load();

  // "Filter" from the settings, also put into the filter box.
  QString Filter();
  // A settings write that fails is told, not lost silently.
  template <typename Write>
  void save(Write write);
  // One run at a time: the commands are off and the window shows it is busy meanwhile.
  void run(bool doRegister, bool doCopy);

  double barWidth_ = 0;
  bool running_ = false;
  QPointer<frmAbout> about_;
};

}  // namespace shelvright
