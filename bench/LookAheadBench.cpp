// An enemy's look-ahead mid-race: the rays it casts from each of its eyes along their forward direction
// against the hazard layers (AIInput::ObstacleAhead), in race scene 1 as it stands 5 s into play. The
// enemies take turns, so every one of them is measured where it runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchStage.h"
#include "RaceStretch.h"
#include "platform/core/World.h"
#include "runners/AIInput.h"

namespace tr {
namespace {

void BM_EnemyLookAhead(benchmark::State& state) {
  BenchStage stage(/*withBot=*/true);
  StartRaceStretch(stage);
  std::vector<AIInput*> enemies;
  stage.world().FindComponentsOfType(enemies);
  if (enemies.empty()) {
    state.SkipWithError("race scene 1 has no enemies");
    return;
  }
  std::size_t i = 0;
  std::size_t rays = 0;
  for (auto _ : state) {
    const AIInput& enemy = *enemies[i];
    benchmark::DoNotOptimize(enemy.ObstacleAhead());
    rays += enemy.rayOrigins.size();
    i = (i + 1) % enemies.size();
  }
  state.counters["rays_per_look"] = static_cast<double>(rays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EnemyLookAhead)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace tr
