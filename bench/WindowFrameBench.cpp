// The window's cost of drawing a race: race scene 1 played by the bot in a window (under Xvfb on a machine
// without a display, where Mesa draws on the CPU), each frame timed from the start of the game's frame to
// the picture presented. Frames alternate between the whole picture and the interface alone (the same
// frame with the course, the figures and the billboards left out), so both medians come from the same
// stretch of the same race. Reported: both medians, their ratio, and the interface-only frame as a share
// of the race frame. Run at 540x960 and at a phone's 1080x2340; without a display the benchmark reports
// that it could not run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchWindow.h"

namespace tr {
namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Arguments: width, height, frames of each kind.
void BM_WindowFrameRatio(benchmark::State& state) {
  BenchWindow window({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (!window.ok()) {
    state.SkipWithError(("no window: " + window.error()).c_str());
    return;
  }
  window.StartRace();
  const auto pairs = static_cast<int>(state.range(2));
  std::vector<double> whole;
  std::vector<double> interfaceOnly;
  for (auto _ : state) {
    for (int i = 0; i < 2 * pairs; ++i) {
      const bool everything = i % 2 == 0;
      const auto start = std::chrono::steady_clock::now();
      window.Frame(!everything);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      (everything ? whole : interfaceOnly).push_back(seconds);
    }
  }
  const double ratio = Median(whole) / Median(interfaceOnly);
  state.counters["ratio"] = ratio;
  state.counters["interface_share_percent"] = 100.0 / ratio;
  state.counters["race_frame_ms"] = Median(whole) * 1e3;
  state.counters["interface_frame_ms"] = Median(interfaceOnly) * 1e3;
}
BENCHMARK(BM_WindowFrameRatio)
    ->Args({540, 960, 300})
    ->Iterations(1)
    ->Repetitions(3)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
// A phone's picture costs four and a half times as much: one longer run instead of three.
BENCHMARK(BM_WindowFrameRatio)->Args({1080, 2340, 90})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr
