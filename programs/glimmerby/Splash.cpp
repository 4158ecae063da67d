#include "programs/glimmerby/Splash.h"

#include <QPointer>

#include "programs/common/frmSplash.h"

namespace glimmerby {

namespace {
QPointer<common::frmSplash> g_splash;
}

void ShowSplash() {
  if (!g_splash) g_splash = common::frmSplash::showSplash();
}

void UnloadSplash() {
  // unload() deletes the form later: it counts as gone now.
  if (g_splash) g_splash->unload();
  g_splash = nullptr;
}

bool SplashLoaded() { return !g_splash.isNull(); }

}  // namespace glimmerby
