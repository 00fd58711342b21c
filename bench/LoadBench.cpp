// Loading race scene 1 into a fresh game engine: reading the scene and its templates, building every
// object, OnCreate/OnEnable of every component, the colliders entering the physics world. Nothing is
// cached from an earlier load (each iteration has a new engine and so a new asset cache).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchStage.h"

namespace tr {
namespace {

void BM_LoadRaceScene(benchmark::State& state) {
  for (auto _ : state) {
    BenchStage stage(/*withBot=*/false);
    const auto start = std::chrono::steady_clock::now();
    stage.LoadScene(1);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_LoadRaceScene)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr
