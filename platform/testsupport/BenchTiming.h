#pragma once
// Timing for the benchmarks: each times our side and its peer with these, so both are measured alike.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace testsupport {

// Wall-clock seconds `work` takes.
inline double secondsOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e9;
}

// The middle of several measurements (the upper one of an even count).
inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The fastest of `runs` runs: what the work costs when nothing else gets in its way.
inline double bestOf(int runs, const std::function<void()>& work) {
  double best = secondsOf(work);
  for (int i = 1; i < runs; ++i) best = std::min(best, secondsOf(work));
  return best;
}

}  // namespace testsupport
