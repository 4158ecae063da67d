#pragma once
// The suite's four controls as a program's main window carries them: each created by ProgID with
// the design-time values kept beside the form ("<prefix>/frmMain.Reg1.json" and so on), the about
// box and the tray icon given the program's logo. A control that cannot be created is left null and
// the window runs without it.
#include <QImage>
#include <QString>
#include <memory>

#include "platform/com/HostedControl.h"

class QWidget;

namespace common {

// A main window carries them by deriving from this: `class frmMain : public QMainWindow, public
// common::SuiteControls`, then `placeOn(this, QStringLiteral(":/calendar"))` in its constructor.
class SuiteControls {
 public:
  std::unique_ptr<com::HostedControl> Reg1;
  std::unique_ptr<com::HostedControl> About1;
  std::unique_ptr<com::HostedControl> Tray1;
  std::unique_ptr<com::HostedControl> FolBrw1;

 protected:
  // `logo`: the program's own; a null image gives the suite's.
  void placeOn(QWidget* form, const QString& resourcePrefix, const QImage& logo = QImage());
  // At the window's unload: the icon leaves the notification area (a failure goes to the log).
  void removeTrayIcon();
};

// Help > Contents: the suite's help file in the shared folder, through the shell.
void ShowHelpContents(QWidget* owner, com::HostedControl* reg);
// Help > About: the about box (errors go to the log; the window stays usable).
void ShowAbout(com::HostedControl* about);

}  // namespace common
