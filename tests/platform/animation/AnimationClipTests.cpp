/*
 * Samples clips at chosen times and compares the poses with values worked out by hand. Most tests
 * share a small clip built in code, while the last one parses controller data to check how
 * authored angles become rotations. Sampling goes through a slot list that maps each bone index to
 * an entry of the caller's pose array, and flags on each entry tell which channels were written.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "AnimatorTestSupport.h"
#include "platform/animation/AnimationClip.h"

namespace tr {
namespace {

constexpr float kEps = 1e-4f;

void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Bone 0 has only position keys and bone 1 only rotation keys, so a test can tell whether one
// channel leaks into the other. The position keys start at 0.2 and end at 0.6 to leave time on
// both sides for the hold.
AnimationClip TwoBoneClip() {
  AnimationClip clip;
  BoneTrack moved;
  moved.bone = 0;
  moved.positionKeys = {{0.2f, {0.0f, 0.0f, 0.0f}}, {0.6f, {4.0f, 0.0f, 0.0f}}};
  BoneTrack turned;
  turned.bone = 1;
  turned.rotationKeys = {{0.0f, glm::angleAxis(0.0f, glm::vec3(0, 1, 0))},
                         {1.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}};
  clip.tracks = {moved, turned};
  return clip;
}

TEST(AnimationClip, PositionsInterpolateBetweenKeysAndHoldOutsideThem) {
  const AnimationClip clip = TwoBoneClip();
  const std::vector<int> slots = {0, 1};
  // At 0.3 the sample is (0.3 - 0.2) / 0.4 = 0.25 of the way, so x is 0.25 * 4 = 1; at 0.5 it is
  // 0.75 of the way, so x is 3.
  struct Case {
    float t;
    float x;
  } cases[] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.3f, 1.0f}, {0.5f, 3.0f}, {0.6f, 4.0f}, {1.0f, 4.0f}};
  for (const Case& c : cases) {
    std::vector<BonePose> pose(2);
    clip.Sample(c.t, slots, pose);
    SCOPED_TRACE(c.t);
    EXPECT_TRUE(pose[0].hasPosition);
    EXPECT_FALSE(pose[0].hasRotation);
    EXPECT_NEAR(pose[0].position.x, c.x, kEps);
  }
}

TEST(AnimationClip, RotationsSlerpAtConstantAngularSpeed) {
  const AnimationClip clip = TwoBoneClip();
  const std::vector<int> slots = {0, 1};
  std::vector<BonePose> pose(2);
  clip.Sample(0.5f, slots, pose);
  EXPECT_TRUE(pose[1].hasRotation);
  EXPECT_FALSE(pose[1].hasPosition);
  // Halfway through the 90 degree turn is 45 degrees, which takes forward to about (0.707, 0,
  // 0.707).
  const float half = glm::radians(45.0f);
  ExpectVec3(pose[1].rotation * glm::vec3(0, 0, 1), {std::sin(half), 0.0f, std::cos(half)});
}

TEST(AnimationClip, TracksOfUnboundBonesAreSkipped) {
  const AnimationClip clip = TwoBoneClip();
  const std::vector<int> slots = {-1, 0};  // only the turned bone is bound, to slot 0
  // The pose has a single entry, so the position track of bone 0 has nowhere to go and must not
  // touch slot 0.
  std::vector<BonePose> pose(1);
  clip.Sample(1.0f, slots, pose);
  EXPECT_FALSE(pose[0].hasPosition);
  ASSERT_TRUE(pose[0].hasRotation);
  ExpectVec3(pose[0].rotation * glm::vec3(0, 0, 1), {1.0f, 0.0f, 0.0f});
}

// Authored Euler degrees follow the scene convention: roll about Z, then pitch about X, then yaw about Y.
TEST(AnimationClip, EulerDegreesInDataApplyRollThenPitchThenYaw) {
  const auto asset = test::ParseController(R"({
    "clips": [{"name": "Pose", "length": 1, "tracks": {
      "Yawed": {"rotation": [{"time": 0, "value": [0, 90, 0]}]},
      "Mixed": {"rotation": [{"time": 0, "value": [90, 0, 90]}]}}}],
    "layers": [{"states": [{"name": "Pose", "clip": "Pose"}]}]
  })"_json);
  ASSERT_TRUE(asset);
  const std::vector<int> slots = {0, 1};  // slot i is asset bone i
  std::vector<BonePose> pose(2);
  asset->clips[0].Sample(0.0f, slots, pose);
  // Looked up by name because the JSON library sorts object keys, so bone order need not follow
  // the order written above.
  const BonePose& yawed = pose[static_cast<std::size_t>(asset->FindBone("Yawed"))];
  // Pitch and roll of 90 degrees tell the orders apart: pitching first would leave +X where it is,
  // and the roll would then end at +Y instead of +Z.
  const BonePose& mixed = pose[static_cast<std::size_t>(asset->FindBone("Mixed"))];
  // Positive yaw turns forward (+Z) toward right (+X).
  ExpectVec3(yawed.rotation * glm::vec3(0, 0, 1), {1.0f, 0.0f, 0.0f});
  // Roll first takes right (+X) to up (+Y), then pitch takes up to forward (+Z).
  ExpectVec3(mixed.rotation * glm::vec3(1, 0, 0), {0.0f, 0.0f, 1.0f});
}

}  // namespace
}  // namespace tr
