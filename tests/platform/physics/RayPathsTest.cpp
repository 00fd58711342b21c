// A ray on layers with few colliders tests them one by one; on crowded layers it walks Bullet's
// broadphase. Both ways must give the same closest hit, and the direct way must follow colliders that
// change layer, move, leave the simulation or go away. Boxes, spheres and capsules are met in closed form,
// which must agree with Bullet's own ray test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayShapes.h"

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

TEST(RayPaths, TheDirectWayFollowsMovedColliders) {
  PhysicsWorld world;
  const ColliderId bar = AddBox(world, {0.0f, 0.5f, 5.0f}, {4.0f, 0.25f, 0.5f}, kHazards, true, 1);
  const glm::vec3 from(0.0f, 0.5f, 0.0f);
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  ASSERT_NEAR(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))->distance, 4.5f, 1e-4f);
  ASSERT_TRUE(world.SetPose(bar, {{0.0f, 0.5f, 9.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)}));
  EXPECT_NEAR(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))->distance, 8.5f, 1e-4f) << "teleported";

  ColliderDesc mover;
  mover.halfExtents = glm::vec3(0.5f);
  mover.layer = kHazards;
  mover.motion = MotionKind::Kinematic;
  mover.userData = 2;
  mover.pose.position = {5.0f, 0.5f, 3.0f};
  const ColliderId block = world.CreateCollider(mover);
  EXPECT_EQ(HitData(world.RayCast(from, ahead, 20.0f, LayerBit(kHazards))), 1u);
  ASSERT_TRUE(world.MovePosition(block, {0.0f, 0.5f, 3.0f}));
  world.Step(1.0f / 50.0f);
  const auto hit = world.RayCast(from, ahead, 20.0f, LayerBit(kHazards));
  EXPECT_EQ(HitData(hit), 2u) << "moved into the way by a step";
  if (hit) {
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  }
}

// The pre-check of a fan of rays may only say "no hit" when no ray of the fan hits: on few and on crowded
// layers, with colliders moved since the last look, and for rays that can meet nothing at all.
TEST(RayPaths, AFanSaidToMissHasNoRayThatHits) {
  PhysicsWorld few;
  AddHazards(few);
  PhysicsWorld crowded;
  AddHazards(crowded);
  for (int i = 0; i < 80; ++i) {
    AddBox(crowded, {100.0f + static_cast<float>(i) * 3.0f, 0.0f, -50.0f}, glm::vec3(0.5f), kHazards, false, 1000);
  }
  struct Fan {
    const char* what;
    std::vector<RaySegment> rays;
    bool mayHit;  // on the few layers
  };
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  const std::vector<Fan> fans = {
      {"clear road between the bars", {{{0.0f, 0.5f, 6.0f}, ahead, 0.4f}, {{0.0f, 1.2f, 6.0f}, ahead, 0.4f}}, false},
      {"one ray of three reaches the first bar",
       {{{-2.0f, 3.0f, 3.0f}, ahead, 0.4f}, {{0.0f, 0.5f, 4.2f}, ahead, 0.4f}, {{2.0f, 3.0f, 3.0f}, ahead, 0.4f}},
       true},
      {"short of the block", {{{1.0f, 0.5f, 12.0f}, ahead, 1.0f}}, false},
      {"into the block", {{{1.0f, 0.5f, 12.0f}, ahead, 2.0f}}, true},
      {"beside the tilted bar's bounds", {{{9.0f, 1.0f, 20.0f}, ahead, 0.4f}}, false},
      {"no direction, no length, no finite origin",
       {{{0.0f, 0.5f, 4.2f}, glm::vec3(0.0f), 0.4f},
        {{0.0f, 0.5f, 4.2f}, ahead, 0.0f},
        {{NAN, 0.5f, 4.2f}, ahead, 0.4f}},
       false},
      {"no rays", {}, false},
  };
  for (const Fan& fan : fans) {
    EXPECT_EQ(few.RaysMayHit(fan.rays, LayerBit(kHazards)), fan.mayHit) << fan.what;
    EXPECT_FALSE(few.RaysMayHit(fan.rays, LayerBit(kOther))) << fan.what << ": a layer with nothing on it";
    for (const PhysicsWorld* world : {&few, &crowded}) {
      if (world->RaysMayHit(fan.rays, LayerBit(kHazards))) continue;
      for (const RaySegment& r : fan.rays) {
        EXPECT_FALSE(world->RayCast(r.origin, r.direction, r.maxDistance, LayerBit(kHazards)).has_value()) << fan.what;
      }
    }
  }
  // After a move the pre-check sees the collider where it now stands.
  const std::vector<RaySegment> road = fans[0].rays;
  const ColliderId block = AddBox(few, {5.0f, 0.5f, 6.3f}, glm::vec3(0.5f), kHazards, false, 9);
  EXPECT_FALSE(few.RaysMayHit(road, LayerBit(kHazards)));
  ASSERT_TRUE(few.SetPose(block, {{0.0f, 0.5f, 6.6f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)}));
  EXPECT_TRUE(few.RaysMayHit(road, LayerBit(kHazards)));
  EXPECT_TRUE(few.RayCast(road[0].origin, road[0].direction, road[0].maxDistance, LayerBit(kHazards)).has_value());
}

struct ShapeCase {
  const char* name;
  std::unique_ptr<btCollisionShape> shape;
  btTransform pose;
  btVector3 reach;  // half size of the box the rays aim into, around the pose
};

std::vector<ShapeCase> Shapes() {
  std::vector<ShapeCase> cases;
  const btQuaternion tilt(btVector3(0.3f, 1.0f, 0.2f).normalized(), 0.7f);
  cases.push_back({"box", std::make_unique<btBoxShape>(btVector3(0.8f, 0.3f, 1.5f)),
                   btTransform(tilt, btVector3(1.0f, 0.5f, 2.0f)), btVector3(1.6f, 1.6f, 1.6f)});
  cases.push_back({"thin box", std::make_unique<btBoxShape>(btVector3(2.0f, 0.05f, 0.05f)),
                   btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 1.0f, 0.0f)), btVector3(2.0f, 0.1f, 0.1f)});
  cases.push_back({"sphere", std::make_unique<btSphereShape>(0.6f),
                   btTransform(btQuaternion::getIdentity(), btVector3(-1.0f, 0.6f, 0.0f)),
                   btVector3(0.6f, 0.6f, 0.6f)});
  cases.push_back({"capsule", std::make_unique<btCapsuleShape>(0.3f, 1.2f),
                   btTransform(tilt, btVector3(0.0f, 0.9f, 1.0f)), btVector3(0.9f, 0.9f, 0.9f)});
  return cases;
}

// Signed distance from the shape's surface (negative inside): the exact shape, independent of the code
// under test.
float Distance(const ShapeCase& c, const btVector3& world) {
  const btVector3 p = c.pose.invXform(world);
  switch (c.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
      const btVector3 q(std::fabs(p.x()) - h.x(), std::fabs(p.y()) - h.y(), std::fabs(p.z()) - h.z());
      const btVector3 outside(std::fmax(q.x(), 0.0f), std::fmax(q.y(), 0.0f), std::fmax(q.z(), 0.0f));
      return outside.length() + std::fmin(std::fmax(q.x(), std::fmax(q.y(), q.z())), 0.0f);
    }
    case SPHERE_SHAPE_PROXYTYPE: return p.length() - static_cast<const btSphereShape&>(*c.shape).getRadius();
    default: {
      const auto& capsule = static_cast<const btCapsuleShape&>(*c.shape);
      const float y = std::fmax(-capsule.getHalfHeight(), std::fmin(capsule.getHalfHeight(), p.y()));
      return (p - btVector3(0.0f, y, 0.0f)).length() - capsule.getRadius();
    }
  }
}

TEST(RayPaths, ClosedFormHitsAreTheFirstPointOfTheRayOnTheShape) {
  int hits = 0;
  int misses = 0;
  for (ShapeCase& c : Shapes()) {
    // Rays from all around towards points in and near the shape; a fixed sequence, the same every run.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    for (int i = 0; i < 300; ++i) {
      const btVector3 from = c.pose.getOrigin() + btVector3(next(), next(), next()) * 4.0f;
      const btVector3 aim =
          c.pose.getOrigin() + btVector3(next() * c.reach.x(), next() * c.reach.y(), next() * c.reach.z());
      const btVector3 to = from + (aim - from) * 2.0f;
      if (Distance(c, from) <= 0.0f) continue;
      bullet::RayShapeHit hit;
      const auto result = bullet::RayAgainstShape(*c.shape, c.pose, from, to, 1.0f, hit);
      ASSERT_NE(result, bullet::RayShapeResult::OtherShape) << c.name;
      // Marching along the ray: no point before the answer lies inside the shape.
      const float until = result == bullet::RayShapeResult::Hit ? hit.fraction : 1.0f;
      constexpr int kMarch = 500;
      for (int k = 0; k < kMarch; ++k) {
        const float f = until * static_cast<float>(k) / kMarch;
        ASSERT_GT(Distance(c, from.lerp(to, f)), -1e-4f) << c.name << " ray " << i << ": inside at " << f;
      }
      if (result != bullet::RayShapeResult::Hit) {
        ++misses;
        continue;
      }
      ++hits;
      const btVector3 at = from.lerp(to, hit.fraction);
      EXPECT_NEAR(Distance(c, at), 0.0f, 1e-4f) << c.name << " ray " << i << ": the hit is on the surface";
      EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-5f);
      EXPECT_LT(hit.normal.dot(to - from), 0.0f) << c.name << " ray " << i << ": the normal faces the ray";
      EXPECT_GT(Distance(c, at + hit.normal * 1e-3f), 0.0f) << c.name << " ray " << i << ": it points outwards";
    }
  }
  EXPECT_GT(hits, 400) << "most rays aim into the shapes";
  EXPECT_GT(misses, 50);
}

// Bullet's own ray test rounds a box's edges by its collision margin and stops its search within a
// tolerance, so it may differ from the exact shape by about a centimetre; not more.
TEST(RayPaths, ClosedFormHitsMatchBulletsOwnRayTestWithinItsTolerance) {
  btCollisionObject object;
  int compared = 0;
  for (ShapeCase& c : Shapes()) {
    object.setCollisionShape(c.shape.get());
    object.setWorldTransform(c.pose);
    const btVector3 toward = (c.pose.getOrigin() - btVector3(0.0f, 0.0f, -6.0f)).normalized();
    for (int i = -8; i <= 8; ++i) {
      // A fan of rays through the middle of the shape, well away from its edges.
      const btVector3 from(0.0f, 0.0f, -6.0f);
      const btVector3 side = toward.cross(btVector3(0.0f, 1.0f, 0.0f)).normalized();
      const btVector3 to = c.pose.getOrigin() + side * (0.02f * static_cast<float>(i)) + toward * 2.0f;
      btCollisionWorld::ClosestRayResultCallback reference(from, to);
      btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                      btTransform(btMatrix3x3::getIdentity(), to), &object, c.shape.get(), c.pose,
                                      reference);
      bullet::RayShapeHit hit;
      ASSERT_EQ(bullet::RayAgainstShape(*c.shape, c.pose, from, to, 1.0f, hit), bullet::RayShapeResult::Hit) << c.name;
      ASSERT_TRUE(reference.hasHit()) << c.name;
      const float length = (to - from).length();
      EXPECT_NEAR(hit.fraction * length, reference.m_closestHitFraction * length, 0.02f) << c.name << " ray " << i;
      EXPECT_GT(hit.normal.dot(reference.m_hitNormalWorld.normalized()), 0.98f) << c.name << " ray " << i;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 4 * 17);
}

TEST(RayPaths, ARayStartingInsideAShapeDoesNotHitIt) {
  for (ShapeCase& c : Shapes()) {
    // The middle, and a point near one end of the shape along each local axis.
    for (const btVector3& local :
         {btVector3(0.0f, 0.0f, 0.0f), btVector3(0.9f * c.reach.x(), 0.0f, 0.0f),
          btVector3(0.0f, 0.9f * c.reach.y(), 0.0f), btVector3(0.0f, 0.0f, 0.9f * c.reach.z())}) {
      const btVector3 inside = c.pose * local;
      if (Distance(c, inside) >= 0.0f) continue;  // a box's reach is not its size
      bullet::RayShapeHit hit;
      EXPECT_EQ(bullet::RayAgainstShape(*c.shape, c.pose, inside, inside + btVector3(5.0f, 0.3f, 0.0f), 1.0f, hit),
                bullet::RayShapeResult::Miss)
          << c.name;
    }
  }
}

}  // namespace
}  // namespace tr
