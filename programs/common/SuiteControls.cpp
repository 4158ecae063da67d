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

SuiteControls placeSuiteControls(QWidget* form, const QString& resourcePrefix, const QImage& logoImage) {
  SuiteControls c;
  c.Reg1 = placeControl(reg::kProgId, resourcePrefix + QStringLiteral("/frmMain.Reg1.json"), form);
  c.About1 = placeControl(about::kProgId, resourcePrefix + QStringLiteral("/frmMain.About1.json"), form);
  c.Tray1 = placeControl(tray::kProgId, resourcePrefix + QStringLiteral("/frmMain.Tray1.json"), form);
  c.FolBrw1 = placeControl(folbrw::kProgId, resourcePrefix + QStringLiteral("/frmMain.FolBrw1.json"), form);
  const auto logo = std::make_shared<com::Picture>(logoImage.isNull() ? forms::suiteLogo(64) : logoImage);
  try {
    if (c.About1) c.About1->object().set(about::kLogo, com::DispatchPtr(logo));
    if (c.Tray1) c.Tray1->object().set(tray::kPicture, com::DispatchPtr(logo));
  } catch (const com::Error& e) {
    qWarning("%s", qPrintable(e.description));
  }
  return c;
}

void ShowHelpContents(QWidget* owner, com::HostedControl* reg) {
  QString shared;
  try {
    if (reg) shared = reg::RegClient(reg->object()).GetAppData(QStringLiteral("Shared"));
  } catch (const com::Error&) {
  }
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
