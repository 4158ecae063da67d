#pragma once
// Run-time helpers every form uses: twips, DoEvents, End.
#include <Qt>
#include <functional>

namespace forms {

// 1440 twips per inch, converted with the primary screen's logical DPI (15 twips a pixel at 96).
int twipsToPixels(double twips, Qt::Orientation direction = Qt::Horizontal);
double pixelsToTwips(int pixels, Qt::Orientation direction = Qt::Horizontal);

// Processes the pending events once.
void DoEvents();

// Runs `hook` when End is called (the registry layer makes its store safe this way).
void onEnd(std::function<void()> hook);
// Ends the process at once: flushes stdio, runs the end hooks, then exits with no unload handlers
// and no static destructors.
[[noreturn]] void End(int exitCode = 0);

}  // namespace forms
