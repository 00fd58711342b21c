/*
 * Owns the world, its services and the systems, and drives them through each frame. RunFrame()
 * turns measured time into a frame delta and a number of fixed steps, runs input, steps, callbacks
 * and drawing in a set order, then destroys what was marked and loads a requested scene. The
 * scheduler's clock is switched between frame time and fixed time along the way, so moving a phase
 * can change which time its calls see.
 */
#include "platform/engine/Engine.h"

#include <chrono>

namespace tr {

// The builder keeps references to the world, assets and registry, so those members must stay
// declared before it.
Engine::Engine(const EngineSettings& settings)
    : world_(settings.seed), assets_(settings.assetsDir), builder_(world_, assets_, registry_), drawn_(settings.drawn) {
  clock_.fixedStep = settings.fixedStep;
  clock_.maxFrameDelta = settings.maxFrameDelta;
  // The same step goes to the clock, which counts steps, and to the world, whose value
  // PhysicsStep() receives; the two must agree.
  world_.time().fixedDelta = settings.fixedStep;
  world_.SetDrawn(settings.drawn);
  world_.SetService(&assets_);
  world_.SetService(&registry_);
  world_.SetService(&builder_);
}

Engine::~Engine() {
  // Components leave their systems while the systems still exist.
  for (SceneObject* root : world_.roots()) world_.Destroy(*root);
  // Must happen here: systems_ is declared after world_, so it is destroyed first.
  world_.FlushDestroyed();
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  system->SetDrawn(drawn_);
  systems_.push_back(std::move(system));
}

void Engine::SetDrawn(bool drawn) {
  drawn_ = drawn;
  world_.SetDrawn(drawn);
  for (auto& s : systems_) s->SetDrawn(drawn);
}

bool Engine::LoadBuildList(DataErrors& errors) {
  // Loaded into a local first, so a broken list leaves the current one in place.
  auto list = BuildList::Load(assets_, errors);
  if (!list) return false;
  buildList_ = std::move(*list);
  return true;
}

bool Engine::LoadScene(int buildIndex, DataErrors& errors) {
  const std::string* path = buildList_.Scene(buildIndex);
  if (!path) {
    errors.Add({"scenes/build.json", "", "scenes",
                "no scene with build index " + std::to_string(buildIndex) +
                    (buildList_.scenes.empty()
                         ? std::string(" (the list is empty)")
                         : "; the list numbers scenes 0 to " + std::to_string(buildList_.scenes.size() - 1))});
    return false;
  }
  // The scene index and the systems' OnSceneLoaded() follow only a successful build, so after a
  // failure both still match the old scene.
  if (!builder_.LoadScene(*path, errors)) return false;
  world_.SetCurrentScene(buildIndex);
  for (auto& s : systems_) s->OnSceneLoaded();
  return true;
}

namespace {

// Adds the time since the last mark to one phase of the frame; does nothing unless profiling.
class PhaseClock {
 public:
  PhaseClock(bool on, FramePhaseTimes& times) : on_(on), times_(times) {
    if (!on_) return;
    times_ = FramePhaseTimes{};
    last_ = std::chrono::steady_clock::now();
  }
  // Time since the previous mark goes to the phase named now, so the before-step hook counts under
  // stepCallbacks. Adding up matters because a frame with three steps marks the step phases three
  // times.
  void Mark(double FramePhaseTimes::*phase) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    times_.*phase += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }

 private:
  bool on_;
  FramePhaseTimes& times_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

bool Engine::RunFrame(float measuredDelta) {
  PhaseClock phases(profiling_, phaseTimes_);
  const FrameClock::Tick tick = clock_.Advance(measuredDelta);
  GameTime& time = world_.time();
  time.frameDelta = tick.delta;
  time.time += static_cast<double>(tick.delta);
  ++time.frameCount;
  Scheduler& scheduler = world_.scheduler();
  scheduler.SetClock(time.time);

  for (auto& s : systems_) s->DispatchInput();
  phases.Mark(&FramePhaseTimes::input);
  world_.RunFirstFrames();
  phases.Mark(&FramePhaseTimes::firstFrames);

  for (int i = 0; i < tick.steps; ++i) {
    if (beforePhysicsStep_) {
      scheduler.SetClock(time.time);  // as for input at the start of the frame
      beforePhysicsStep_(time.physicsSteps);
    }
    time.inPhysicsStep = true;
    // Code inside a step sees fixed time on the scheduler, not frame time.
    scheduler.SetClock(time.fixedTime);
    world_.RunPhysicsStepCallbacks();
    phases.Mark(&FramePhaseTimes::stepCallbacks);
    for (auto& s : systems_) s->PhysicsStep(time.fixedDelta);
    phases.Mark(&FramePhaseTimes::physics);
    // Advanced after the simulation, so a step sees its starting time: with 0.02 s steps, one runs
    // at 1.00 and the next at 1.02.
    time.fixedTime += static_cast<double>(time.fixedDelta);
    ++time.physicsSteps;
    time.inPhysicsStep = false;
  }
  stepsLastFrame_ = tick.steps;
  // The last step left the clock at fixed time; frame callbacks and due tasks need frame time
  // again.
  scheduler.SetClock(time.time);

  world_.RunFrameCallbacks();
  phases.Mark(&FramePhaseTimes::frameCallbacks);
  world_.RunDueTasks();
  phases.Mark(&FramePhaseTimes::tasks);
  // Each phase finishes for all systems before the next begins, so cameras run after every system
  // has animated.
  for (auto& s : systems_) s->Animate(tick.delta);
  phases.Mark(&FramePhaseTimes::animation);
  for (auto& s : systems_) s->UpdateCameras(tick.delta);
  phases.Mark(&FramePhaseTimes::cameras);
  for (auto& s : systems_) s->LateUpdate(tick.delta);
  phases.Mark(&FramePhaseTimes::late);
  for (auto& s : systems_) s->Draw();
  phases.Mark(&FramePhaseTimes::draw);

  world_.FlushDestroyed();
  phases.Mark(&FramePhaseTimes::cleanup);
  // Taken last, so no phase of this frame has the scene replaced under it.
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
