#pragma once
// The calendar's main window "Tallowby Calendar": the month calendar, the day's date and notes
// bound to the calendar file, the three buttons, the grid of every day (advanced mode), menus and
// the tray menu.
#include <QMainWindow>
#include <memory>

#include "platform/forms/CommonDialog.h"
#include "programs/common/TrayWindow.h"
#include "programs/common/SuiteControls.h"

class QAction;
class QMenu;
class QPushButton;

namespace calendar {
class MonthCalendar;
}
namespace com {
class HostedControl;
}
namespace data {
class BoundGrid;
class BoundTextBox;
class DataControl;
}  // namespace data
namespace richtext {
class RichTextBox;
}

namespace calendarapp {

class modProp;

class frmMain : public QMainWindow, public common::SuiteControls {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  modProp& Prop() const { return *prop_; }

  void ShowMain();
  void HideMain();
  // "Delete Entry": asks, then deletes unless the answer is No.
  void cmdDelete_Click();
  void cmdToday_Click();
  void cmdPrint_Click();
  void mnuContents_Click();
  void mnuAbout_Click();
  void ShowHiddenOptions();
  // Ends the process at once, after writing the day's pending notes.
  void mnuExit_Click();
  // The window's unload: the empty day is dropped and the tray icon goes.
  void Form_Unload();

  calendar::MonthCalendar* Cal1;
  data::DataControl* Data1;
  data::BoundTextBox* txtDate;
  data::BoundTextBox* txtDetails;
  data::BoundGrid* DBGrid;
  QPushButton* cmdToday;
  QPushButton* cmdDelete;
  QPushButton* cmdPrint;
  richtext::RichTextBox* rtfPrint;
  forms::CommonDialog ComDlg;

  QMenu* mnuFile;
  QAction* mnuNew;
  QAction* mnuOpen;
  QAction* mnuExit;
  QMenu* mnuHelp;
  QAction* mnuContents;
  QAction* mnuAbout;
  QMenu* mnuTray;
  QAction* mnuTrayShow;
  QAction* mnuTrayHide;
  QAction* mnuTrayNew;
  QAction* mnuTrayOpen;
  QAction* mnuTrayAbout;
  QAction* mnuTrayExit;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createControls();
  void createMenus();
  void layOutWindow();
  void placeSuiteControls();
  void connectHandlers();
  void Form_Load();

  std::unique_ptr<modProp> prop_;
  common::TrayWindow trayWindow_;
  bool unloaded_ = false;
};

}  // namespace calendarapp
