#include "platform/engine/Engine.h"

namespace tr {

Engine::Engine(const EngineSettings& settings)
    : world_(settings.seed), assets_(settings.assetsDir), builder_(world_, assets_, registry_) {
  clock_.fixedStep = settings.fixedStep;
  clock_.maxFrameDelta = settings.maxFrameDelta;
  world_.time().fixedDelta = settings.fixedStep;
  world_.SetService(&assets_);
  world_.SetService(&registry_);
  world_.SetService(&builder_);
}

Engine::~Engine() {
  // Components leave their systems while the systems still exist.
  for (SceneObject* root : world_.roots()) world_.Destroy(*root);
  world_.FlushDestroyed();
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

bool Engine::LoadBuildList(DataErrors& errors) {
  auto list = BuildList::Load(assets_, errors);
  if (!list) return false;
  buildList_ = std::move(*list);
  return true;
}

bool Engine::LoadScene(int buildIndex, DataErrors& errors) {
  const std::string* path = buildList_.Scene(buildIndex);
  if (!path) {
    errors.Add({"scenes/build.json", "", "scenes",
                "no scene with build index " + std::to_string(buildIndex) + " (the list has " +
                    std::to_string(buildList_.scenes.size()) + ")"});
    return false;
  }
  if (!builder_.LoadScene(*path, errors)) return false;
  world_.SetCurrentScene(buildIndex);
  for (auto& s : systems_) s->OnSceneLoaded();
  return true;
}

bool Engine::RunFrame(float measuredDelta) {
  const FrameClock::Tick tick = clock_.Advance(measuredDelta);
  GameTime& time = world_.time();
  time.frameDelta = tick.delta;
  time.time += static_cast<double>(tick.delta);
  ++time.frameCount;
  Scheduler& scheduler = world_.scheduler();
  scheduler.SetClock(time.time);

  for (auto& s : systems_) s->DispatchInput();
  world_.RunFirstFrames();

  for (int i = 0; i < tick.steps; ++i) {
    time.inPhysicsStep = true;
    scheduler.SetClock(time.fixedTime);
    world_.RunPhysicsStepCallbacks();
    for (auto& s : systems_) s->PhysicsStep(time.fixedDelta);
    time.fixedTime += static_cast<double>(time.fixedDelta);
    ++time.physicsSteps;
    time.inPhysicsStep = false;
  }
  stepsLastFrame_ = tick.steps;
  scheduler.SetClock(time.time);

  world_.RunFrameCallbacks();
  world_.RunDueTasks();
  for (auto& s : systems_) s->Animate(tick.delta);
  for (auto& s : systems_) s->UpdateCameras(tick.delta);
  for (auto& s : systems_) s->LateUpdate(tick.delta);
  for (auto& s : systems_) s->Draw();

  world_.FlushDestroyed();
  if (auto request = world_.TakeSceneLoadRequest()) {
    DataErrors errors;
    if (!LoadScene(*request, errors)) {
      lastErrors_ = std::move(errors);
      return false;
    }
  }
  return true;
}

}  // namespace tr
