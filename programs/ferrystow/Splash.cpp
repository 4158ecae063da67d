#include "programs/ferrystow/Splash.h"

#include <QPointer>

#include "programs/common/frmSplash.h"

namespace ferrystow {

namespace {
QPointer<common::frmSplash> g_splash;
int g_shown = 0;
}  // namespace

void ShowSplash() {
  if (g_splash) return;
  g_splash = common::frmSplash::showSplash();
  ++g_shown;
}

void UnloadSplash() {
  // unload() deletes the form later: it counts as gone now.
  if (g_splash) g_splash->unload();
  g_splash = nullptr;
}

bool SplashLoaded() { return !g_splash.isNull(); }
int SplashShownCount() { return g_shown; }

}  // namespace ferrystow
