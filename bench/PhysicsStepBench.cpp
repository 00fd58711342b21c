// One physics step of race scene 1, two ways, over the same stretch of the same race (the bot plays,
// runners fall and get up):
//   BM_RacePhysicsStep: the game's physics system — transforms mirrored into colliders, the Bullet step,
//                       dynamic bodies written back, trigger contacts delivered to the components.
//   BM_RawPhysicsStep:  the limit — exactly the bodies the game's physics held at each of those steps,
//                       recorded from the game in the same run and replayed on Bullet alone (RawRaceWorld).
// Ray casts are not part of either (they happen once a frame; BM_EnemyLookAhead times them).
// The "Drawn" pair runs the same stretch simulated as the window game does: a fallen runner's ragdoll
// tumbles (headless its parts lie still out of the simulation, so the plain pair holds no ragdolls).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "BenchStage.h"
#include "RaceRecording.h"
#include "RaceStretch.h"
#include "RawRaceWorld.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "runners/CharacterController.h"

namespace tr {
namespace {

void RacePhysicsStep(benchmark::State& state, bool drawn) {
  BenchStage stage(/*withBot=*/true);
  if (drawn) stage.SimulateAsDrawn();
  StartRaceStretch(stage);
  stage.engine().SetProfiling(true);
  std::vector<CharacterController*> runners;
  stage.world().FindComponentsOfType(runners);
  // The steps by how many runners lie as ragdolls during them: what a fall costs.
  constexpr std::size_t kKinds = 3;  // none, one, two or more
  std::array<double, kKinds> seconds{};
  std::array<int, kKinds> steps{};
  // How long a fall keeps parts tumbling: the awake ragdoll parts after each step, summed.
  double awakeParts = 0.0;
  PhysicsWorld& physics = stage.world().service<PhysicsSystem>()->physicsWorld();
  for (auto _ : state) {
    std::size_t down = 0;
    for (const CharacterController* r : runners) down += r->moveState == MoveState::FreeFall ? 1 : 0;
    // At 1/60 s a frame holds no physics step or one; frames without one are not counted.
    do {
      stage.Frame();
    } while (stage.engine().physicsStepsLastFrame() == 0);
    const double t = stage.engine().lastFrameTimes().physics;
    state.SetIterationTime(t);
    seconds[std::min(down, kKinds - 1)] += t;
    ++steps[std::min(down, kKinds - 1)];
    for (const CharacterController* r : runners) {
      for (const Ref<Rigidbody>& part : r->ragdollBodies) {
        const Collider* c = part ? part->collider() : nullptr;
        awakeParts += c && physics.IsAwake(c->id()).value_or(false) ? 1.0 : 0.0;
      }
    }
  }
  const char* names[kKinds] = {"us_none_down", "us_one_down", "us_two_or_more_down"};
  for (std::size_t k = 0; k < kKinds; ++k) {
    state.counters[names[k]] = steps[k] > 0 ? seconds[k] / steps[k] * 1e6 : 0.0;
  }
  state.counters["awake_ragdoll_parts"] = awakeParts / static_cast<double>(state.iterations());
  state.counters["share_with_ragdolls"] =
      static_cast<double>(steps[1] + steps[2]) / static_cast<double>(state.iterations());
}

void RawPhysicsStep(benchmark::State& state, bool drawn) {
  RaceRecording recording;
  {
    BenchStage stage(/*withBot=*/true);
    if (drawn) stage.SimulateAsDrawn();
    recording = RecordRaceStretch(stage, kStretchSteps);
  }
  RawRaceWorld raw(recording);
  std::size_t step = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    raw.Step(step++);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["trigger_enters"] = static_cast<double>(raw.triggerEnters());
  state.counters["bodies"] = static_cast<double>(recording.colliders.size());
}

void BM_RacePhysicsStep(benchmark::State& state) { RacePhysicsStep(state, false); }
void BM_RawPhysicsStep(benchmark::State& state) { RawPhysicsStep(state, false); }
void BM_RacePhysicsStepDrawn(benchmark::State& state) { RacePhysicsStep(state, true); }
void BM_RawPhysicsStepDrawn(benchmark::State& state) { RawPhysicsStep(state, true); }
BENCHMARK(BM_RacePhysicsStep)
    ->UseManualTime()
    ->Iterations(kStretchSteps)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPhysicsStep)
    ->UseManualTime()
    ->Iterations(kStretchSteps)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RacePhysicsStepDrawn)
    ->UseManualTime()
    ->Iterations(kStretchSteps)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPhysicsStepDrawn)
    ->UseManualTime()
    ->Iterations(kStretchSteps)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tr
