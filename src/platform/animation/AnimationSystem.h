// AnimationSystem: advances every enabled AnimationController once per frame, after the frame's
// sequences, in the order the controllers were enabled. It owns no controller and no asset; components
// find it through world().service<AnimationSystem>(), which the app sets with World::SetService.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/PoseRefresher.h"
#include "platform/engine/EngineSystem.h"

namespace tr {

class AnimationController;
class ComponentRegistry;
class World;

class AnimationSystem : public EngineSystem, public PoseRefresher {
 public:
  // Receives data mistakes found while playing (unknown parameter or state names), each reported once
  // per controller. Without a handler they go to stderr.
  using WarningHandler = std::function<void(const std::string& message)>;

  // The world must outlive the system.
  explicit AnimationSystem(World& world);
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;
  // Lets go of the controllers still registered and stops being the world's animation service.
  ~AnimationSystem() override;

  const char* name() const override { return "animation"; }
  // Advances every controller enabled before this call, in the order they were enabled. A controller
  // enabled by an event during the walk starts next frame; one disabled or destroyed is skipped at once.
  void Animate(float delta) override;

  // Called by AnimationController when it is enabled and disabled.
  void Add(AnimationController& controller);
  void Remove(AnimationController& controller);
  std::size_t controllerCount() const;

  // On (the default), every controller poses its bones every frame. Off, for an engine that draws nothing
  // (headless): a controller poses them only while something watches them, or when asked (RefreshPose).
  void SetPoseEveryFigure(bool on) { poseEveryFigure_ = on; }
  bool posesEveryFigure() const { return poseEveryFigure_; }
  // An engine poses every figure while its world is drawn, and only the watched ones while it is not.
  void SetDrawn(bool drawn) override { SetPoseEveryFigure(drawn); }
  // Poses the figure `bone` belongs to, if its controller left it unposed (see PoseRefresher).
  void RefreshPose(Transform& bone) override;

  void SetWarningHandler(WarningHandler handler) { warn_ = std::move(handler); }
  void Warn(const std::string& message) const;

 private:
  World& world_;
  std::vector<AnimationController*> controllers_;  // in enable order; nullptr for one removed mid-walk
  bool walking_ = false;
  bool holes_ = false;  // some entries were cleared during the walk
  bool poseEveryFigure_ = true;
  WarningHandler warn_;
};

// The world's animation system, or nullptr when the app has not set one.
AnimationSystem* Animation(World& world);

// Registers the "AnimationController" component: fields "controller" (asset path) and "speed";
// operations "SetTrigger", "ResetTrigger" and "Play" (text argument: a trigger or state name).
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace tr
