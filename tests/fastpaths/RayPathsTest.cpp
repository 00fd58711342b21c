// A ray on layers with few colliders tests them one by one; on crowded layers it walks Bullet's
// broadphase. Both ways must give the same closest hit, and the direct way must follow colliders that
// change layer, leave the simulation or go away.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace tr {
namespace {

constexpr int kHazards = 8;
constexpr int kOther = 3;

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
  float length;
};

ColliderId AddBox(PhysicsWorld& world, glm::vec3 at, glm::vec3 half, int layer, bool trigger, std::uint64_t data) {
  ColliderDesc desc;
  desc.halfExtents = half;
  desc.layer = layer;
  desc.isTrigger = trigger;
  desc.userData = data;
  desc.pose.position = at;
  return world.CreateCollider(desc);
}

// The course's hazards: a few bars and blocks across a lane, solid and trigger, one rotated.
void AddHazards(PhysicsWorld& world) {
  AddBox(world, {0.0f, 0.5f, 5.0f}, {4.0f, 0.25f, 0.5f}, kHazards, true, 1);
  AddBox(world, {0.0f, 1.5f, 9.0f}, {4.0f, 0.2f, 0.2f}, kHazards, true, 2);
  AddBox(world, {1.0f, 0.5f, 14.0f}, {0.5f, 0.5f, 0.5f}, kHazards, false, 3);
  ColliderDesc tilted;
  tilted.halfExtents = {3.0f, 0.2f, 0.2f};
  tilted.layer = kHazards;
  tilted.isTrigger = true;
  tilted.userData = 4;
  tilted.pose.position = {0.0f, 1.0f, 20.0f};
  tilted.pose.rotation = glm::angleAxis(0.6f, glm::vec3(0.0f, 1.0f, 0.0f));
  world.CreateCollider(tilted);
}

std::optional<std::uint64_t> HitData(const std::optional<RayHit>& hit) {
  return hit ? std::optional<std::uint64_t>(hit->userData) : std::nullopt;
}

TEST(RayPaths, FewAndCrowdedLayersGiveTheSameClosestHit) {
  PhysicsWorld few;
  AddHazards(few);
  PhysicsWorld crowded;
  AddHazards(crowded);
  // Enough far-away colliders on the same layer that rays walk the broadphase instead.
  for (int i = 0; i < 80; ++i) {
    AddBox(crowded, {100.0f + static_cast<float>(i) * 3.0f, 0.0f, -50.0f}, glm::vec3(0.5f), kHazards, false, 1000);
  }
  const std::vector<Ray> rays = {
      {{0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 30.0f},   // meets the first bar
      {{0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 30.0f},   // over the first bar, into the second
      {{1.0f, 0.2f, 10.0f}, {0.0f, 0.0f, 1.0f}, 30.0f},  // the block
      {{0.0f, 1.0f, 17.0f}, {0.0f, 0.0f, 1.0f}, 10.0f},  // the tilted bar
      {{0.0f, 1.0f, 17.0f}, {0.0f, 0.0f, 1.0f}, 1.0f},   // too short to reach it
      {{0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 30.0f},   // over everything
      {{0.0f, 0.5f, 5.0f}, {0.0f, 0.0f, 1.0f}, 30.0f},   // starts inside the first bar: not reported
      {{-6.0f, 0.5f, 5.0f}, {1.0f, 0.0f, 0.0f}, 20.0f},  // along the bar
  };
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const Ray& r = rays[i];
    const auto a = few.RayCast(r.origin, r.direction, r.length, LayerBit(kHazards));
    const auto b = crowded.RayCast(r.origin, r.direction, r.length, LayerBit(kHazards));
    EXPECT_EQ(HitData(a), HitData(b)) << "ray " << i;
    if (a && b) {
      EXPECT_NEAR(a->distance, b->distance, 1e-4f) << "ray " << i;
      EXPECT_NEAR(glm::length(a->normal - b->normal), 0.0f, 1e-4f) << "ray " << i;
    }
  }
}

TEST(RayPaths, TheDirectWayFollowsLayerChangesDisablingAndRemoval) {
  PhysicsWorld world;
  const ColliderId bar = AddBox(world, {0.0f, 0.5f, 5.0f}, {4.0f, 0.25f, 0.5f}, kHazards, true, 1);
  const ColliderId block = AddBox(world, {0.0f, 0.5f, 8.0f}, glm::vec3(0.5f), kHazards, false, 2);
  const glm::vec3 from(0.0f, 0.5f, 0.0f);
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  ASSERT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))), 1u);

  ASSERT_TRUE(world.SetLayer(bar, kOther));
  EXPECT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))), 2u);
  EXPECT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kOther))), 1u);

  ASSERT_TRUE(world.SetEnabled(block, false));
  EXPECT_FALSE(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards)).has_value());
  ASSERT_TRUE(world.SetEnabled(block, true));
  EXPECT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))), 2u);

  ASSERT_TRUE(world.RemoveCollider(block));
  EXPECT_FALSE(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards)).has_value());
  // The freed slot taken by a collider elsewhere: it answers from where it is.
  AddBox(world, {0.0f, 0.5f, 12.0f}, glm::vec3(0.5f), kHazards, false, 3);
  EXPECT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))), 3u);
  EXPECT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards) | LayerBit(kOther))), 1u);
}

}  // namespace
}  // namespace tr
