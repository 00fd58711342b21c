// A capsule's contacts with boxes and spheres come straight from its segment. Dropped, tipped or rolled,
// it must land and rest on what it meets, never sink into it or pass through it.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "PhysicsStep.h"
#include "platform/physics/PhysicsWorld.h"

namespace tr {
namespace {

constexpr float kRadius = 0.1f;
constexpr float kHeight = 0.6f;      // tip to tip
constexpr float kTolerance = 0.01f;  // resting slop, units
constexpr float kImpact = 0.05f;     // a step's worth of travel at landing speed may go in first, units

struct Drop {
  const char* name;
  glm::vec3 start;
  glm::quat rotation;
  glm::vec3 velocity;
};

ColliderId AddCapsule(PhysicsWorld& world, const Drop& drop) {
  ColliderDesc desc;
  desc.shape = ShapeKind::Capsule;
  desc.radius = kRadius;
  desc.height = kHeight;
  desc.motion = MotionKind::Dynamic;
  desc.pose = {drop.start, drop.rotation};
  const ColliderId id = world.CreateCollider(desc);
  world.SetLinearVelocity(id, drop.velocity);
  return id;
}

// The capsule's segment ends in the world.
std::pair<glm::vec3, glm::vec3> Segment(const PhysicsWorld& world, ColliderId id) {
  const Pose pose = *world.GetPose(id);
  const glm::vec3 half = pose.rotation * glm::vec3(0.0f, 0.5f * kHeight - kRadius, 0.0f);
  return {pose.position - half, pose.position + half};
}

TEST(CapsuleContacts, LandsAndRestsOnABoxWithoutSinking) {
  const std::vector<Drop> drops = {
      {"lying", {0.0f, 0.5f, 0.0f}, glm::angleAxis(1.5708f, glm::vec3(0, 0, 1)), {0.0f, 0.0f, 0.0f}},
      {"upright", {0.0f, 0.6f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {0.0f, 0.0f, 0.0f}},
      {"tilted and thrown", {0.0f, 1.0f, 0.0f}, glm::angleAxis(0.7f, glm::vec3(1, 0, 1) * 0.7071f), {2.0f, 0.0f, 1.0f}},
      {"hanging over the edge", {2.12f, 0.3f, 0.0f}, glm::angleAxis(1.5708f, glm::vec3(0, 0, 1)), {0.0f, 0.0f, 0.0f}},
  };
  for (const Drop& drop : drops) {
    SCOPED_TRACE(drop.name);
    PhysicsWorld world;
    ColliderDesc floor;
    floor.halfExtents = {2.0f, 0.5f, 2.0f};  // top at y = 0, edges at x, z = ±2
    floor.pose.position = {0.0f, -0.5f, 0.0f};
    world.CreateCollider(floor);
    const ColliderId capsule = AddCapsule(world, drop);
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
      world.Step(kStep);
      const auto [a, b] = Segment(world, capsule);
      const bool overFloor =
          std::max(std::abs(a.x), std::abs(b.x)) < 2.0f && std::max(std::abs(a.z), std::abs(b.z)) < 2.0f;
      if (overFloor) lowest = std::min(lowest, std::min(a.y, b.y));
    }
    EXPECT_GT(lowest, kRadius - kImpact) << "never deep in the floor, even as it lands";
    const auto [a, b] = Segment(world, capsule);
    if (std::max(std::abs(a.x), std::abs(b.x)) < 1.9f) {
      EXPECT_GT(std::min(a.y, b.y), kRadius - kTolerance) << "at rest on the floor, not in it";
      EXPECT_LT(std::min(a.y, b.y), kRadius + kTolerance) << "resting on the floor";
      EXPECT_LT(glm::length(*world.LinearVelocity(capsule)), 0.05f);
    } else {
      EXPECT_LT(std::min(a.y, b.y), -0.5f) << "one that tips over the edge falls off";
    }
  }
}

// Lying flat, a capsule rests on its two ends; across a beam narrower than it is long, its ends touch
// nothing and only the point between them can hold it.
TEST(CapsuleContacts, RestsAcrossANarrowBeamOnItsMiddle) {
  PhysicsWorld world;
  ColliderDesc beam;
  beam.halfExtents = {0.05f, 0.5f, 2.0f};  // top at y = 0, 0.1 wide along x
  beam.pose.position = {0.0f, -0.5f, 0.0f};
  world.CreateCollider(beam);
  const ColliderId capsule =
      AddCapsule(world, {"across the beam", {0.0f, 0.3f, 0.0f}, glm::angleAxis(1.5708f, glm::vec3(0, 0, 1)), {}});
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  const auto [a, b] = Segment(world, capsule);
  const glm::vec3 middle = (a + b) * 0.5f;
  EXPECT_GT(middle.y, kRadius - kTolerance) << "held up by the beam, not through it";
  EXPECT_LT(middle.y, kRadius + kTolerance);
  EXPECT_LT(std::abs(a.y - b.y), 0.05f) << "balanced, both ends in the air";
}

TEST(CapsuleContacts, NeverPassesThroughASphere) {
  PhysicsWorld world;
  ColliderDesc ball;
  ball.shape = ShapeKind::Sphere;
  ball.radius = 0.3f;
  ball.pose.position = {0.0f, 0.0f, 0.0f};
  world.CreateCollider(ball);
  const ColliderId capsule = AddCapsule(
      world, {"onto a ball", {0.05f, 1.0f, 0.0f}, glm::angleAxis(1.5708f, glm::vec3(0, 0, 1)), {0.0f, -2.0f, 0.0f}});
  float closest = 1e9f;
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    const auto [a, b] = Segment(world, capsule);
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(-a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    closest = std::min(closest, glm::length(a + ab * t));
  }
  EXPECT_GT(closest, 0.3f + kRadius - kImpact) << "the segment stays about a capsule radius plus the ball's away";
  EXPECT_LT(Segment(world, capsule).first.y, 0.0f) << "and it rolls off, as a bar dropped on a ball does";
}

}  // namespace
}  // namespace tr
