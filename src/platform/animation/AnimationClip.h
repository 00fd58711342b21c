// A keyframed clip: per-bone position and rotation keys, the events on its timeline, its length and loop flag.
// Sampling writes the clip's channels into a pose; time keeping and event firing belong to the animator.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/BonePose.h"

namespace tr {

struct PositionKey {
  float time = 0.0f;      // normalised clip time, 0..1
  glm::vec3 value{0.0f};  // local position, units
};

struct RotationKey {
  float time = 0.0f;                        // normalised clip time, 0..1
  glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation (authored as Euler degrees)
};

struct BoneTrack {
  int bone = 0;                           // index into AnimatorControllerAsset::boneNames
  std::vector<PositionKey> positionKeys;  // strictly increasing times; empty: position not animated
  std::vector<RotationKey> rotationKeys;  // strictly increasing times; empty: rotation not animated
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // duration of one pass at speed 1, seconds
  bool loop = false;    // wraps to the start instead of holding the last pose
  std::vector<BoneTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // Writes the pose at normalised time t (0..1) for every track whose bone has a slot:
  // boneToSlot[track.bone] is the pose index, or -1 when the caller did not bind that bone.
  // Before the first key a channel holds the first key, after the last it holds the last (slerp between).
  void Sample(float t, std::span<const int> boneToSlot, std::span<BonePose> pose) const;
};

}  // namespace tr
