// Trigger-enter dispatch: a small collider steps into a trigger volume and out again, and both objects'
// components hear OnTriggerEnter. Each iteration is the physics step of one entry (the step out is not
// timed): overlap found, the event made, delivered to the two objects. The engine is the game's own;
// the two objects are made here so nothing else in the world competes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchStage.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace tr {
namespace {

class EnterCounter final : public Component {
 public:
  int enters = 0;

 protected:
  void OnTriggerEnter(Collider& /*other*/) override { ++enters; }
};

void BM_TriggerEnterDispatch(benchmark::State& state) {
  BenchStage stage(/*withBot=*/false);
  World& world = stage.world();
  PhysicsSystem* physics = Physics(world);

  SceneObject& zone = world.CreateObject("Zone");
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = glm::vec3(2.0f);
  EnterCounter& zoneHears = zone.AddComponent<EnterCounter>();
  world.RunCreation(zone);

  SceneObject& ball = world.CreateObject("Ball");
  ball.AddComponent<SphereCollider>().radius = 0.25f;
  EnterCounter& ballHears = ball.AddComponent<EnterCounter>();
  const glm::vec3 outside(0.0f, 0.0f, 5.0f);
  ball.transform().SetPosition(outside);
  world.RunCreation(ball);
  stage.Frames(2);  // first-frame calls, and the pair is known to the broadphase

  const float step = world.time().fixedDelta;
  for (auto _ : state) {
    ball.transform().SetPosition(glm::vec3(0.0f));
    const auto start = std::chrono::steady_clock::now();
    physics->PhysicsStep(step);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ball.transform().SetPosition(outside);
    physics->PhysicsStep(step);
  }
  if (zoneHears.enters != static_cast<int>(state.iterations()) || ballHears.enters != zoneHears.enters) {
    state.SkipWithError("not every step delivered its enter to both objects");
  }
}
BENCHMARK(BM_TriggerEnterDispatch)->UseManualTime()->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace tr
