// Tearing down the bonus scene (scenes/bonus_01.json) with a crowd of N members: the scene is loaded, the
// crowd grown to N as the bonus frame benchmark grows it and run for a few frames (every member enabled,
// its first frame done, its capsule moving), then the world unloads the scene: every object destroyed,
// every component's OnDestroy run, every collider and joint taken out of physics, everything freed. Only
// the unload is timed; each repetition builds its own stage. Teardown should grow with the crowd's size
// and no faster.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchCrowd.h"
#include "BenchStage.h"
#include "platform/core/World.h"

namespace tr {
namespace {

constexpr const char* kBonusScene = "scenes/bonus_01.json";
constexpr int kRunFrames = 6;  // frames of play before the unload

void BM_CrowdTeardown(benchmark::State& state) {
  const auto members = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchStage stage(/*withBot=*/false);
    const int index = stage.BuildIndexOf(kBonusScene);
    if (index < 0) {
      state.SkipWithError("the build list has no bonus scene");
      return;
    }
    stage.LoadScene(index);
    stage.Frames(2);  // the crowd is spawned in the first frame
    if (!GrowCrowd(stage.world(), members)) {
      state.SkipWithError("the bonus scene has no crowd");
      return;
    }
    stage.Frames(kRunFrames);
    const auto start = std::chrono::steady_clock::now();
    stage.world().UnloadScene();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(BM_CrowdTeardown)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdTeardown)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr
