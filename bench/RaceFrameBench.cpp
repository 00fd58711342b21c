// One whole frame of race scene 1, headless, every system on, mid-race: the bot plays the player's part as
// in `tumblerun --headless --autoplay`, the enemies race, runners fall and come back. Each repetition plays
// a fresh race from its start (set-up and countdown are not timed) and times 30 s of play after a 5 s
// run-in; the figure is the mean frame over that stretch. BM_RaceFrameDrawn simulates as the window game
// does (every figure posed, fallen runners' ragdolls tumbling), without drawing.
#include <benchmark/benchmark.h>

#include "BenchStage.h"
#include "RaceStretch.h"

namespace tr {
namespace {

void RaceFrame(benchmark::State& state, bool drawn) {
  BenchStage stage(/*withBot=*/true);
  if (drawn) stage.SimulateAsDrawn();
  StartRaceStretch(stage);
  for (auto _ : state) stage.Frame();
  state.counters["game_time"] = stage.world().time().time;
}

void BM_RaceFrame(benchmark::State& state) { RaceFrame(state, false); }
BENCHMARK(BM_RaceFrame)
    ->Iterations(kStretchFrames)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

void BM_RaceFrameDrawn(benchmark::State& state) { RaceFrame(state, true); }
BENCHMARK(BM_RaceFrameDrawn)
    ->Iterations(kStretchFrames)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// The same stretch with the engine's phase clock on: where a frame's time goes (µs per frame). The clock
// reads cost a little, so the frame figure itself comes from BM_RaceFrame.
void BM_RaceFramePhases(benchmark::State& state) {
  BenchStage stage(/*withBot=*/true);
  StartRaceStretch(stage);
  stage.engine().SetProfiling(true);
  FramePhaseTimes sum;
  for (auto _ : state) {
    stage.Frame();
    AddPhases(sum, stage.engine().lastFrameTimes());
  }
  ReportPhases(state, sum);
}
BENCHMARK(BM_RaceFramePhases)
    ->Iterations(kStretchFrames)
    ->Repetitions(3)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tr
