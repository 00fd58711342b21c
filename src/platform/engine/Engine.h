// Engine: the frame loop over the world and the engine systems, and the scene switch.
//
// One frame, in this order (the game relies on it):
//   1. input: window and touch events reach the interface (button presses, pointer down/up)
//   2. OnFirstFrame of every component enabled since the last frame
//   3. fixed physics steps, as many as the accumulated time asks (FrameClock); each step:
//      OnPhysicsStep of all components, the physics simulation, then trigger-enter callbacks
//   4. OnFrame of all components
//   5. timed sequences and scheduled calls that are due
//   6. animation controllers advance and fire their events
//   7. cameras
//   8. audio, ads, interface layout
//   9. drawing
//  10. deferred destruction, then a requested scene load
#pragma once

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

struct EngineSettings {
  std::string assetsDir;       // the assets folder
  std::uint64_t seed = 1;      // seeds the game's random numbers
  float fixedStep = 0.02f;     // physics step, s
  float maxFrameDelta = 0.1f;  // longest game time one frame may cover, s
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

  // Systems run in the order they were added.
  void AddSystem(std::unique_ptr<EngineSystem> system);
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
  DataErrors lastErrors_;
};

}  // namespace tr
