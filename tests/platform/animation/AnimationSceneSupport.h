// A headless engine with the animation system, for scene tests of animation controllers: spawns objects
// from inline JSON, runs frames of 1/64 s (so frame times add up exactly) and offers small components
// that note the operations animation events call on them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/data/SceneBuilder.h"
#include "platform/engine/Engine.h"

namespace tr::test {

inline constexpr float kFrame = 1.0f / 64.0f;

// Notes every call as "Name(arg)@frame". On "Ping" it can also act, to show what a handler may do.
class Listener : public Component {
 public:
  std::string onPing;       // "", "destroyTarget", "destroySelf" or "disableController"
  Ref<SceneObject> target;  // for "destroyTarget"
  std::vector<std::string> calls;

  static void Describe(TypeBuilder<Listener>& t) {
    t.Field("onPing", &Listener::onPing)
        .Field("target", &Listener::target)
        .Operation("Ping", &Listener::Ping)
        .Operation("Pong", &Listener::Pong)
        .Operation("SwitchControll", &Listener::SwitchControll)
        .Operation("CheckIfHadToStop", &Listener::CheckIfHadToStop)
        .Operation("ShowScreen", &Listener::ShowScreen);
  }

  void Ping(int value) {
    Note("Ping(" + std::to_string(value) + ")");
    if (onPing == "destroyTarget" && target) world().Destroy(*target);
    if (onPing == "destroySelf") world().Destroy(object());
    if (onPing == "disableController") object().GetComponent<AnimationController>()->SetEnabled(false);
  }
  void Pong() { Note("Pong()"); }
  void SwitchControll(int value) { Note("SwitchControll(" + std::to_string(value) + ")"); }
  void CheckIfHadToStop() { Note("CheckIfHadToStop()"); }
  void ShowScreen() { Note("ShowScreen()"); }

  // The calls without their frames, for checking order alone.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const std::string& call : calls) out.push_back(call.substr(0, call.find('@')));
    return out;
  }

 private:
  void Note(const std::string& call) { calls.push_back(call + "@" + std::to_string(world().time().frameCount)); }
};

// Sets a bool parameter of the controller on its object from OnFrame once game time reaches `at`, as
// gameplay components do.
class ParameterSetter : public Component {
 public:
  std::string parameter;
  bool value = true;
  float at = 0.0f;  // game time to set it at, s

  static void Describe(TypeBuilder<ParameterSetter>& t) {
    t.Field("parameter", &ParameterSetter::parameter)
        .Field("value", &ParameterSetter::value)
        .Field("at", &ParameterSetter::at);
  }

 protected:
  void OnFrame() override {
    if (done_ || world().time().time < static_cast<double>(at)) return;
    done_ = true;
    object().GetComponent<AnimationController>()->SetBool(parameter, value);
  }

 private:
  bool done_ = false;
};

class AnimationScene {
 public:
  explicit AnimationScene(const std::string& assetsDir) : engine_(EngineSettings{assetsDir}) {
    RegisterAnimationComponents(engine_.registry());
    engine_.registry().Register<Listener>("Listener");
    engine_.registry().Register<ParameterSetter>("ParameterSetter");
    auto system = std::make_unique<AnimationSystem>(engine_.world());
    system_ = system.get();
    engine_.world().SetService(system_);
    system_->SetWarningHandler([this](const std::string& message) { warnings.push_back(message); });
    engine_.AddSystem(std::move(system));
  }

  // Builds an object description ({"name": ..., "components": [...], "children": [...]}) and runs its
  // creation hooks. Null, with the errors in `errors`, on bad data.
  SceneObject* Spawn(const nlohmann::json& description) {
    Template tmpl;
    tmpl.path = "inline.json";
    tmpl.description = description;
    return engine_.builder().Spawn(tmpl, nullptr, errors);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }
  void Simulate(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  std::uint64_t frame() { return engine_.world().time().frameCount; }

  Engine& engine() { return engine_; }
  World& world() { return engine_.world(); }
  AnimationSystem& system() { return *system_; }

  DataErrors errors;
  std::vector<std::string> warnings;

 private:
  Engine engine_;
  AnimationSystem* system_ = nullptr;
};

// The first transform named `name` under `root`, depth first, the root included; null when absent.
inline Transform* FindBone(Transform& root, const std::string& name) {
  if (root.object().name() == name) return &root;
  for (Transform* child : root.children()) {
    if (Transform* found = FindBone(*child, name)) return found;
  }
  return nullptr;
}

// Angle between two rotations, in degrees.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace tr::test
