// One whole frame of the bonus scene (scenes/bonus_01.json), headless, every system on, while the crowd runs: a
// finger is held on the touch surface from the moment play begins (the bot is left out: its look-ahead
// casts six rays per member) and the frames of the second after a short run-in are timed, before the
// front of the crowd reaches the first hazard. With 20 members the crowd is the scene's own; for 200, 1000
// and 10 000 (sizes only the benchmark builds) members are spawned from the crowd's member template on a grid
// behind the start line and joined to the crowd exactly as the crowd joins its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BenchCrowd.h"
#include "BenchStage.h"
#include "runners/BonusCharacterController.h"

namespace tr {
namespace {

constexpr const char* kBonusScene = "scenes/bonus_01.json";
constexpr int kTimedFrames = 60;  // one second of play
constexpr double kRunIn = 0.2;    // s of running before timing starts

void BM_BonusFrame(benchmark::State& state) {
  const auto members = static_cast<int>(state.range(0));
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
  if (!stage.RunUntilPlaying()) {
    state.SkipWithError("bonus play never began");
    return;
  }
  stage.TouchDown();
  stage.Simulate(kRunIn);
  for (auto _ : state) stage.Frame();
  const BonusCharacterController* crowd = BonusCharacterController::instance.get();
  state.counters["standing"] = crowd ? static_cast<double>(crowd->bonusCharacters.size()) : 0.0;
}
BENCHMARK(BM_BonusFrame)
    ->Arg(20)
    ->Iterations(kTimedFrames)
    ->Repetitions(7)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BonusFrame)
    ->Arg(200)
    ->Iterations(kTimedFrames)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BonusFrame)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);
// Ten times the crowd on the same grid (so as dense, only longer): the frame should cost about ten times
// as much, not more.
BENCHMARK(BM_BonusFrame)
    ->Arg(10000)
    ->Iterations(kTimedFrames)
    ->Repetitions(3)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tr
