/*
 * Samples a clip into a pose. Each track's bone is mapped to a pose slot, then its position and
 * rotation are looked up separately: a binary search finds the keys around t, and the two values
 * are blended.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace tr {

namespace {

// Index of the first key after t, found by binary search; keys are few, but runners are many.
template <typename Key>
std::size_t KeyAfter(const std::vector<Key>& keys, float t) {
  // A key exactly at t counts as passed: with keys at 0, 0.5 and 1, t = 0.5 gives 2 and t = 1
  // gives 3, the size.
  const auto it =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& key) { return time < key.time; });
  return static_cast<std::size_t>(it - keys.begin());
}

template <typename Key>
float Fraction(const Key& a, const Key& b, float t) {
  return (t - a.time) / (b.time - a.time);  // key times strictly increase, so no division by zero
}

// Needs at least one key, which Sample checks before calling.
glm::vec3 SamplePosition(const std::vector<PositionKey>& keys, float t) {
  const std::size_t next = KeyAfter(keys, t);
  if (next == 0) return keys.front().value;
  if (next == keys.size()) return keys.back().value;
  const PositionKey& a = keys[next - 1];
  const PositionKey& b = keys[next];
  return glm::mix(a.value, b.value, Fraction(a, b, t));
}

glm::quat SampleRotation(const std::vector<RotationKey>& keys, float t) {
  const std::size_t next = KeyAfter(keys, t);
  if (next == 0) return keys.front().value;
  if (next == keys.size()) return keys.back().value;
  const RotationKey& a = keys[next - 1];
  const RotationKey& b = keys[next];
  return glm::slerp(a.value, b.value, Fraction(a, b, t));
}

}  // namespace

void AnimationClip::Sample(float t, std::span<const int> boneToSlot, std::span<BonePose> pose) const {
  for (const BoneTrack& track : tracks) {
    // The bone index is not range-checked, so boneToSlot must have an entry for every track's
    // bone.
    const int slot = boneToSlot[static_cast<std::size_t>(track.bone)];
    if (slot < 0) continue;
    BonePose& bone = pose[static_cast<std::size_t>(slot)];
    if (!track.positionKeys.empty()) {
      bone.position = SamplePosition(track.positionKeys, t);
      // Flags are set but never cleared here, so those from earlier sampling into the same pose
      // remain.
      bone.hasPosition = true;
    }
    if (!track.rotationKeys.empty()) {
      bone.rotation = SampleRotation(track.rotationKeys, t);
      bone.hasRotation = true;
    }
  }
}

}  // namespace tr
