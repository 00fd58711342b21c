// The local pose a controller writes for one bound bone, and the blend used by cross-fades, blend states
// and layers. Channels a clip does not animate are flagged off so the caller leaves them alone.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace tr {

struct BonePose {
  glm::vec3 position{0.0f};                    // local position, units
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation
  bool hasPosition = false;                    // position is animated
  bool hasRotation = false;                    // rotation is animated
};

// Turns every channel off.
void ClearPose(std::span<BonePose> pose);

// Moves `pose` toward `over` by weight (0 keeps pose, 1 takes over). A channel animated on one side only takes
// that side's value, so a bone that only one state moves holds its pose instead of springing to an unknown rest.
void BlendPoseOver(std::span<BonePose> pose, std::span<const BonePose> over, float weight);

}  // namespace tr
