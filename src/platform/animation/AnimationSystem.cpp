#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/animation/AnimationController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

AnimationSystem::~AnimationSystem() {
  // Controllers that outlive us must not call back into a freed system when they are disabled.
  for (AnimationController* controller : controllers_) {
    if (controller && controller->system_ == this) controller->system_ = nullptr;
  }
  if (world_.service<AnimationSystem>() == this) world_.SetService<AnimationSystem>(nullptr);
  if (world_.service<PoseRefresher>() == this) world_.SetService<PoseRefresher>(nullptr);
}

void AnimationSystem::RefreshPose(Transform& bone) {
  // The controllers that may drive it sit on the bone or above it.
  for (Transform* t = &bone; t; t = t->parent()) {
    for (const auto& component : t->object().components()) {
      if (auto* controller = dynamic_cast<AnimationController*>(component.get())) controller->PoseNow();
    }
  }
}

void AnimationSystem::Animate(float delta) {
  // By index up to the count at the start: an event may enable controllers (they join next frame) or
  // disable and destroy them (their entries are cleared, never erased, until the walk ends).
  walking_ = true;
  const std::size_t count = controllers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (AnimationController* controller = controllers_[i]) controller->Advance(delta);
  }
  walking_ = false;
  if (holes_) {
    std::erase(controllers_, nullptr);
    holes_ = false;
  }
}

void AnimationSystem::Add(AnimationController& controller) {
  if (std::find(controllers_.begin(), controllers_.end(), &controller) != controllers_.end()) return;
  controllers_.push_back(&controller);
}

void AnimationSystem::Remove(AnimationController& controller) {
  const auto it = std::find(controllers_.begin(), controllers_.end(), &controller);
  if (it == controllers_.end()) return;
  if (walking_) {
    *it = nullptr;
    holes_ = true;
  } else {
    controllers_.erase(it);
  }
}

std::size_t AnimationSystem::controllerCount() const {
  return static_cast<std::size_t>(std::count_if(controllers_.begin(), controllers_.end(),
                                                [](const AnimationController* c) { return c != nullptr; }));
}

void AnimationSystem::Warn(const std::string& message) const {
  if (warn_) {
    warn_(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

AnimationSystem* Animation(World& world) { return world.service<AnimationSystem>(); }

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register<AnimationController>("AnimationController");
}

}  // namespace tr
