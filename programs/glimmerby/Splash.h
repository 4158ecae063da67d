#pragma once
// The shared splash form as the start procedure uses it: shown first, unloaded last.
namespace glimmerby {

void ShowSplash();
void UnloadSplash();
bool SplashLoaded();

}  // namespace glimmerby
