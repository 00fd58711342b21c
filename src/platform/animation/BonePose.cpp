/*
 * Blends local poses bone by bone, treating position and rotation separately: the flags decide
 * whether a channel is mixed, copied or kept.
 */
#include "platform/animation/BonePose.h"

#include <algorithm>

namespace tr {

// Old values stay in place; with the flag off, the next blend copies over them instead of mixing.
void ClearPose(std::span<BonePose> pose) {
  for (BonePose& bone : pose) {
    bone.hasPosition = false;
    bone.hasRotation = false;
  }
}

void BlendPoseOver(std::span<BonePose> pose, std::span<const BonePose> over, float weight) {
  const std::size_t count = std::min(pose.size(), over.size());
  for (std::size_t i = 0; i < count; ++i) {
    BonePose& bone = pose[i];
    const BonePose& top = over[i];
    if (top.hasPosition) {
      bone.position = bone.hasPosition ? glm::mix(bone.position, top.position, weight) : top.position;
      bone.hasPosition = true;
    }
    if (top.hasRotation) {
      bone.rotation = bone.hasRotation ? glm::slerp(bone.rotation, top.rotation, weight) : top.rotation;
      bone.hasRotation = true;
    }
  }
}

}  // namespace tr
