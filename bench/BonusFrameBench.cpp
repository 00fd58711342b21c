// One whole frame of the bonus scene (scenes/bonus_01.json), headless, every system on, while the crowd runs: a
// finger is held on the touch surface from the moment play begins (the bot is left out: its look-ahead
// casts six rays per member) and the frames of the second after a short run-in are timed, before the
// front of the crowd reaches the first hazard. With 20 members the crowd is the scene's own; for 1000
// (a size only the benchmark builds) members are spawned from the crowd's member template on a grid
// behind the start line and joined to the crowd exactly as the crowd joins its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BenchStage.h"
#include "platform/camera/TargetGroup.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"

namespace tr {
namespace {

constexpr const char* kBonusScene = "scenes/bonus_01.json";
constexpr int kTimedFrames = 60;       // one second of play
constexpr double kRunIn = 0.2;         // s of running before timing starts
constexpr int kColumns = 25;           // the benchmark crowd's grid
constexpr float kSpacingX = 0.3f;      // units
constexpr float kSpacingZ = 0.4f;      // units
constexpr float kMemberWeight = 1.0f;  // as the crowd weighs its own members for the cameras
constexpr float kMemberRadius = 4.0f;

// Spawns members until the crowd has `size`; false when the scene has no crowd to join.
bool GrowCrowd(World& world, int size) {
  BonusCharacterController* crowd = BonusCharacterController::instance.get();
  if (!crowd) return false;
  for (int i = static_cast<int>(crowd->bonusCharacters.size()); i < size; ++i) {
    SceneObject* member = Spawn(world, crowd->bonusCharacterTemplate, &crowd->transform());
    if (!member) return false;
    if (BonusCharacter* bc = member->GetComponent<BonusCharacter>()) crowd->bonusCharacters.emplace_back(bc);
    if (TargetGroup* group = crowd->targetGroup.get())
      group->AddMember(member->transform(), kMemberWeight, kMemberRadius);
    if (CharacterController* runner = member->GetComponent<CharacterController>()) {
      const int column = i % kColumns;
      const int row = i / kColumns;
      runner->offset = glm::vec3((static_cast<float>(column) - 0.5f * (kColumns - 1)) * kSpacingX, 0.0f,
                                 3.3f - static_cast<float>(row) * kSpacingZ);
    }
  }
  return true;
}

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

}  // namespace
}  // namespace tr
