#pragma once
// The wizard's one window: six steps on pages, driven by the Back and Next panels of the status
// bar, and the backup or restore run itself.
#include <QPointer>
#include <QWidget>

#include "programs/common/TrayWindow.h"
#include <memory>

#include "programs/ferrystow/cUnzip.h"
#include "programs/ferrystow/cZip.h"
#include "programs/common/SuiteControls.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;

namespace com {
class HostedControl;
}
namespace forms {
class KeyedStatusBar;
class StatusBarPanel;
}  // namespace forms

namespace ferrystow {

class FilePage;
class FinishPage;
class FolderPage;
class ProcessingPage;
class ProgressDisplay;
class ReviewPage;
class WelcomePage;
class frmHidOpt;
class modProp;

class frmMain : public QWidget, public common::SuiteControls {
  Q_OBJECT
 public:
  // Builds the window and runs its load (not shown yet).
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // Public members other forms call.
  void ShowMain();
  void HideMain();

  // The step machine.
  void Next();
  void Back();
  void StatusBar1_PanelClick(forms::StatusBarPanel* panel);
  void Run();
  void Backup();
  void Restore();
  void cmdBrowse_Click();
  void cmdFile_Click();
  void ShowHiddenOptions();
  // The command line's start: restore mode, the archive filled in, on the folder page.
  void OpenArchive(const QString& archive);
  // Switches the tray icon off; the window's unload.
  void Form_Unload();
  // Removes what a killed run left in the temporary folder (no running instance's files).
  void RemoveStaleTempFiles();

  QString Step() const { return step_; }
  ProgressDisplay& Progress() const { return *progress_; }
  QString PendingMessage() const { return pending_; }
  bool Failed() const { return failed_; }
  // The mode's source and destination, as the pages hold them.
  QString Source() const;
  QString Destination() const;
  QWidget* CurrentPage() const;
  modProp& Prop() const { return *prop_; }
  frmHidOpt* HiddenOptions() const;

  forms::KeyedStatusBar* StatusBar1;
  QStackedWidget* pages;
  QLabel* imgBanner;
  WelcomePage* pagWelc;
  FolderPage* pagFolder;
  FilePage* pagFile;
  ReviewPage* pagReview;
  ProcessingPage* pagProcessing;
  FinishPage* pagFinish;
  QMenu* mnuTray;
  QAction* mnuTrayShow;
  QAction* mnuTrayHide;
  QAction* mnuTrayAbout;
  QAction* mnuTrayExit;

  cZip* clsZip = nullptr;
  cUnzip* clsUnzip = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createPages();
  void createStatusBar();
  void createTrayMenu();
  void layOutWindow();
  void createControls();
  void connectHandlers();
  void Form_Load();

  // Step machine helpers (frmMainSteps.cpp).
  QString Mode() const;
  bool IsRestore() const { return Mode() == QLatin1String("1"); }
  void ShowPage(QWidget* page);
  QWidget* SourcePage() const;
  QWidget* DestPage() const;
  void UpdatePending();
  void SetBackEnabled(bool enabled);
  void SetStatus(const QString& text);
  void ShowFinish();
  void FinishAction();
  void optMode_Toggled();
  void ApplyModeSettings();

  // Run helpers (frmMainRun.cpp).
  QString WindowsFolder() const;
  void AddProgress(const QString& text);
  void clsUnzip_PasswordRequest(QString& password, bool& cancel);
  void clsUnzip_EntryChanged(bool renamed, const QString& name, const QString& writtenAs, const QString& reason);

  std::unique_ptr<modProp> prop_;
  QString step_;
  QString pending_;
  bool failed_ = false;
  bool running_ = false;
  ProgressDisplay* progress_ = nullptr;
  // Entries the last restore renamed or left out, as the finish page lists them.
  QStringList changes_;
  QPointer<frmHidOpt> hidOpt_;
  common::TrayWindow trayWindow_;
};

}  // namespace ferrystow
