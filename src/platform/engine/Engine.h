// Engine: the frame loop over the world and the engine systems, and the scene switch.
//
// One frame, in this order (the game relies on it):
//   1. input: window and touch events reach the interface (button presses, pointer down/up)
//   2. OnFirstFrame of every component enabled since the last frame
//   3. fixed physics steps, as many as the accumulated time asks (FrameClock); each step:
//      the before-step hook (a replay's touches), OnPhysicsStep of all components, the physics
//      simulation, then trigger-enter callbacks
//   4. OnFrame of all components
//   5. timed sequences and scheduled calls that are due
//   6. animation controllers advance and fire their events
//   7. cameras
//   8. audio, ads, interface layout
//   9. drawing
//  10. deferred destruction, then a requested scene load
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/data/BuildList.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneBuilder.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/FrameClock.h"

namespace tr {

// Wall time each phase of one frame took, in seconds, measured only while profiling is on (benchmarks and
// the performance notes; a frame costs two clock reads per phase then, nothing otherwise).
struct FramePhaseTimes {
  double input = 0.0;           // window and touch events
  double firstFrames = 0.0;     // OnFirstFrame calls
  double stepCallbacks = 0.0;   // OnPhysicsStep of the components, every step of the frame
  double physics = 0.0;         // the systems' physics steps (simulation and trigger callbacks)
  double frameCallbacks = 0.0;  // OnFrame
  double tasks = 0.0;           // timed sequences and scheduled calls
  double animation = 0.0;       // animation controllers and their events
  double cameras = 0.0;
  double late = 0.0;  // audio, ads, interface layout
  double draw = 0.0;
  double cleanup = 0.0;  // deferred destruction (a scene load is not counted)

  double total() const {
    return input + firstFrames + stepCallbacks + physics + frameCallbacks + tasks + animation + cameras + late + draw +
           cleanup;
  }
};

struct EngineSettings {
  std::string assetsDir;       // the assets folder
  std::uint64_t seed = 1;      // seeds the game's random numbers
  float fixedStep = 0.02f;     // physics step, s
  float maxFrameDelta = 0.1f;  // longest game time one frame may cover, s
  bool drawn = true;           // something may draw the world; off for a headless game (see Engine::SetDrawn)
};

class Engine {
 public:
  explicit Engine(const EngineSettings& settings);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  World& world() { return world_; }
  Assets& assets() { return assets_; }
  ComponentRegistry& registry() { return registry_; }
  SceneBuilder& builder() { return builder_; }
  const FrameClock& clock() const { return clock_; }

  // Systems run in the order they were added. Each is told at once whether the world is drawn.
  void AddSystem(std::unique_ptr<EngineSystem> system);
  // Whether anything draws the world. An engine starts as its settings say (a plain one draws; the game
  // starts headless); a renderer turns it on for its engine, and so do benchmarks that measure a drawn game
  // without drawing. Every system hears of the change (EngineSystem::SetDrawn). No result depends on it,
  // only what a picture shows.
  void SetDrawn(bool drawn);
  bool drawn() const { return drawn_; }
  template <class T>
  T* system() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Reads scenes/build.json; false with errors when it is broken.
  bool LoadBuildList(DataErrors& errors);
  const BuildList& buildList() const { return buildList_; }
  // Replaces the current scene by build index; false (nothing changes) on bad data.
  bool LoadScene(int buildIndex, DataErrors& errors);

  // Runs one frame of `measuredDelta` seconds (clamped). Returns false once a scene load requested by
  // the game failed (the errors are kept in lastErrors()).
  bool RunFrame(float measuredDelta);
  int physicsStepsLastFrame() const { return stepsLastFrame_; }
  // Called before each physics step with the index of the step about to run (GameTime::physicsSteps),
  // outside the step. A replay applies its recorded touches here, so that each lands before the same step
  // as when it was recorded however this run's frames fall. One hook; an empty function removes it.
  void SetBeforePhysicsStep(std::function<void(std::uint64_t step)> hook) { beforePhysicsStep_ = std::move(hook); }
  // Phase timing of every frame from now on (off by default); lastFrameTimes() holds the last frame's.
  void SetProfiling(bool on) { profiling_ = on; }
  const FramePhaseTimes& lastFrameTimes() const { return phaseTimes_; }
  const DataErrors& lastErrors() const { return lastErrors_; }

 private:
  World world_;
  Assets assets_;
  ComponentRegistry registry_;
  SceneBuilder builder_;
  BuildList buildList_;
  FrameClock clock_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  int stepsLastFrame_ = 0;
  std::function<void(std::uint64_t)> beforePhysicsStep_;
  bool profiling_ = false;
  bool drawn_ = false;
  FramePhaseTimes phaseTimes_;
  DataErrors lastErrors_;
};

}  // namespace tr
