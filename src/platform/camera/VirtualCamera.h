// VirtualCamera: one candidate view of the scene. It moves its own object after a follow target (damped)
// and turns toward a look-at target; the CameraBrain shows the live one (the enabled camera of highest
// priority). It does not draw anything and does not touch the main camera object.
//
// Target rule: the first time a camera ever has a follow (look-at) target it snaps to it on that update, so
// a level opens framed instead of flying in from where the camera was authored. Every later target change,
// including one after the target was cleared, is followed with the camera's damping. A camera keeps its
// pose while disabled and resumes from there.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/camera/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class CameraSystem;

// How followOffset is applied to the follow target's position.
enum class FollowBinding {
  World,      // offset in world axes
  TargetYaw,  // offset turned by the target's heading (yaw only; its pitch and roll are ignored)
};
constexpr std::array<std::string_view, 2> EnumNames(FollowBinding) { return {"World", "TargetYaw"}; }

class VirtualCamera : public Component {
 public:
  Ref<Transform> follow;                         // followed transform; empty: the camera stays where it is
  Ref<Transform> lookAt;                         // aimed-at transform; empty: the camera keeps its rotation
  glm::vec3 followOffset{0.0f, 3.0f, -6.0f};     // camera position relative to the follow target, units
  FollowBinding binding = FollowBinding::World;  // how followOffset turns with the target
  float damping = 0.5f;                          // time constant of the position follow, s; 0 = rigid
  float lookDamping = 0.1f;                      // time constant of the aim, s; 0 = rigid
  float fieldOfView = 60.0f;                     // vertical, degrees
  bool frameGroup = false;                       // following a TargetGroup: back off until it all fits
  float frameAspect = 1.0f;                      // width / height the group must fit in (portrait < 1)

  static void Describe(TypeBuilder<VirtualCamera>& t);

  int priority() const { return priority_; }
  // Higher wins. A change makes this camera the most recent among equals (see CameraSystem).
  void SetPriority(int priority);
  void SetFollow(Transform* target) { follow = target; }
  void SetLookAt(Transform* target) { lookAt = target; }

  // The camera's current view: its object's world pose and its field of view.
  CameraView view() const;
  // Moves the camera toward its targets by `delta` seconds (called by CameraSystem each frame).
  void Advance(float delta);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;

  glm::vec3 DesiredPosition(const Transform& target);
  float FramingDistance(const Transform& target) const;

  int priority_ = 10;
  bool hadFollow_ = false;
  bool hadLookAt_ = false;
  float lastYaw_ = 0.0f;             // target heading, radians; kept while the target points straight up
  std::uint64_t creationOrder_ = 0;  // tie-break among equals on the same frame: earlier wins
  std::uint64_t eligibleSince_ = 0;  // CameraSystem frame when last enabled or re-prioritised
};

}  // namespace tr
