// Drawn fill: fragments shaded per frame over the screen's pixels, pass by pass (both shadow cascades, the
// scene, the interface), counted by the driver's pipeline statistics (Mesa's llvmpipe under Xvfb has
// them; a driver without them skips the benchmark). Race scene 1 played by the bot, the same stretch as
// the other race benchmarks; the counts are means over its frames. Whole race frames and interface-only
// frames alternate as in the window frame benchmark. Fragments are counted once a pixel a primitive
// covers, whatever the multisampling.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchWindow.h"
#include "platform/window/GlRenderer.h"

namespace tr {
namespace {

constexpr int kFrames = 120;  // of each kind

// Arguments: width, height.
void BM_WindowFill(benchmark::State& state) {
  BenchWindow window({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (!window.ok()) {
    state.SkipWithError(("no window: " + window.error()).c_str());
    return;
  }
  GlRenderer& renderer = window.renderer();
  if (!renderer.CanCountFill()) {
    state.SkipWithError("the GL driver has no pipeline statistics query");
    return;
  }
  window.StartRace();
  FillCounts race;
  FillCounts interfaceOnly;
  const auto add = [](FillCounts& sum, const FillCounts& frame) {
    sum.shadow += frame.shadow;
    sum.scene += frame.scene;
    sum.interface += frame.interface;
  };
  renderer.SetFillCounting(true);
  for (auto _ : state) {
    for (int i = 0; i < 2 * kFrames; ++i) {
      const bool everything = i % 2 == 0;
      window.Frame(!everything);
      add(everything ? race : interfaceOnly, renderer.LastFill());
    }
  }
  renderer.SetFillCounting(false);
  const glm::ivec2 size = window.drawableSize();
  const double pixels = static_cast<double>(size.x) * static_cast<double>(size.y) * kFrames;
  state.counters["race_per_pixel"] = static_cast<double>(race.Total()) / pixels;
  state.counters["shadow_per_pixel"] = static_cast<double>(race.shadow) / pixels;
  state.counters["scene_per_pixel"] = static_cast<double>(race.scene) / pixels;
  state.counters["interface_per_pixel"] = static_cast<double>(race.interface) / pixels;
  state.counters["interface_only_per_pixel"] = static_cast<double>(interfaceOnly.Total()) / pixels;
}
BENCHMARK(BM_WindowFill)->Args({540, 960})->Args({1080, 2340})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr
