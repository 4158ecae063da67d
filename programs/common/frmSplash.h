#pragma once
// The start-up window every program shows first and unloads last: the suite's brand, the program's
// description, its version and the logo. While it is loaded it keeps the input focus.
//
//   auto* splash = common::frmSplash::showSplash();   // first step of the start procedure
//   ... record the location, read settings, show the main window ...
//   splash->unload();                                  // last step
#include <QFrame>
#include <QPointer>
#include <array>

class QGroupBox;
class QLabel;
class QWindow;

namespace common {

class frmSplash : public QFrame {
  Q_OBJECT
 public:
  // The editor's variant carries the status label Label1, which its start procedure writes.
  explicit frmSplash(bool withStatusLabel = false);
  ~frmSplash() override;

  // Loads the form (Form_Load fills it, shows it modeless and takes the focus) and returns it.
  static frmSplash* showSplash(bool withStatusLabel = false);
  // Hides the form, hands the focus to the window that last asked for it, and deletes the form.
  void unload();

  QGroupBox* fraMainFrame;
  QLabel* lblVersion;
  std::array<QLabel*, 2> lblProductName;  // 0: the brand, 1: the program's description
  QLabel* Image1;
  QLabel* Label1 = nullptr;  // the editor's status line; null on the plain splash

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Form_Load();
  void Form_LostFocus();
  void takeFocus();
  void noteWindowAskingForFocus(QWindow* window);

  QPointer<QWidget> lastAsking_;
};

// The suite's logo as the splash shows it.

}  // namespace common
