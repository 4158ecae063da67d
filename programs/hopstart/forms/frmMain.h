#pragma once
// The launcher's only form: starts the suite program named on the command line, or opens the
// suite's folder, and then ends the process. It never waits for a person beyond a message box.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace com {
class HostedControl;
}

namespace hopstart {

class frmMain : public QWidget {
  Q_OBJECT

 public:
  // Ends the process at once; tests pass one that only notes the end.
  using EndProgram = std::function<void()>;

  explicit frmMain(EndProgram endProgram = {}, QWidget* parent = nullptr);
  ~frmMain() override;

  // The form that is loaded now (the owner of the shell calls), or nullptr.
  static frmMain* loaded();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* txtProg = nullptr;
  QLineEdit* txtLoc = nullptr;
  QLineEdit* txtStat = nullptr;
  QTimer Timer1;
  QTimer Timer2;
  // Null when the control cannot be created: the launcher then runs without it.
  std::unique_ptr<com::HostedControl> Tray1;
  std::unique_ptr<com::HostedControl> Reg1;

  void Form_Load();
  void Timer1_Timer();
  void Timer2_Timer();

 private:
  void createLabels();
  void createTextBoxes();
  void createTimers();
  void arrangeControls();
  void placeHostedControls();

  void saveOwnEntry();
  QString installedPath(const QString& name);
  void endProgram();

  EndProgram end_;
  QString programName_;
  QString programPath_;
};

}  // namespace hopstart
