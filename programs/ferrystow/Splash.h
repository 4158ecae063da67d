#pragma once
// The shared splash form as the start procedure uses it: shown first, unloaded last.
namespace ferrystow {

void ShowSplash();
void UnloadSplash();
// Whether the splash is loaded now, and how often this process has shown it.
bool SplashLoaded();
int SplashShownCount();

}  // namespace ferrystow
