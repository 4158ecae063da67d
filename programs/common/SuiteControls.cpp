/*
 * Places the four suite controls on a main window and makes the few calls programs need on them.
 * placeOn creates each control from its ProgID and a JSON resource under the prefix. It then hands
 * one shared logo picture to the about and tray controls. The help and about functions work on
 * whatever control pointers they are given. Every COM failure is caught: most are logged with
 * their description, but a failed shared-folder lookup in ShowHelpContents is ignored.
 */
#include "programs/common/SuiteControls.h"

#include "controls/about/AboutClient.h"
#include "controls/folderbrowser/FolBrwClient.h"
#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/Picture.h"
#include "platform/forms/SuiteLogo.h"
#include "platform/shell/ShellExecute.h"
#include "programs/common/PlacedControl.h"

namespace common {

void SuiteControls::placeOn(QWidget* form, const QString& resourcePrefix, const QImage& logoImage) {
  Reg1 = placeControl(reg::kProgId, resourcePrefix + QStringLiteral("/frmMain.Reg1.json"), form);
  About1 = placeControl(about::kProgId, resourcePrefix + QStringLiteral("/frmMain.About1.json"), form);
  Tray1 = placeControl(tray::kProgId, resourcePrefix + QStringLiteral("/frmMain.Tray1.json"), form);
  FolBrw1 = placeControl(folbrw::kProgId, resourcePrefix + QStringLiteral("/frmMain.FolBrw1.json"), form);
  // One Picture serves both controls; a null image falls back to the suite logo drawn at 64
  // pixels.
  const auto logo = std::make_shared<com::Picture>(logoImage.isNull() ? forms::suiteLogo(64) : logoImage);
  try {
    // Both assignments share one try block, so a throw from the about control skips the tray
    // assignment.
    if (About1) About1->object().set(about::kLogo, com::DispatchPtr(logo));
    if (Tray1) Tray1->object().set(tray::kPicture, com::DispatchPtr(logo));
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
}

void SuiteControls::removeTrayIcon() {
  if (!Tray1) return;
  try {
    Tray1->let(tray::kInTray, false);
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
}

void ShowHelpContents(QWidget* owner, com::HostedControl* reg) {
  QString shared;
  try {
    if (reg) shared = reg::RegClient(reg->object()).GetAppData(QStringLiteral("Shared"));
  } catch (const com::Error&) {
  }
  // When reg is null or the lookup fails, shared stays empty and the bare file name zub3help.chm
  // is opened.
  shell::ShellExecute(owner, QStringLiteral("open"), shared + QStringLiteral("zub3help.chm"), QString(), QString(),
                      shell::SW_SHOWNORMAL);
}

void ShowAbout(com::HostedControl* about) {
  try {
    if (about) about->object().call(about::kShowAbout);
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
}

}  // namespace common
