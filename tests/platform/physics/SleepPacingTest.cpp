// PhysicsSettings::sleepAfter: a dynamic body that has come to rest falls asleep after that long at
// rest instead of Bullet's two seconds, and wakes as before when something moves it. restingSpin: how
// slowly a body must turn to count as resting.
#include <gtest/gtest.h>

#include "PhysicsStep.h"
#include "platform/physics/PhysicsWorld.h"

namespace tr {
namespace {

// A floor whose top is at y = 0.
void Floor(PhysicsWorld& world) {
  ColliderDesc floor;
  floor.halfExtents = {10.0f, 0.5f, 10.0f};
  floor.pose.position = {0.0f, -0.5f, 0.0f};
  world.CreateCollider(floor);
}

// A floor, and a dynamic crate of half size 0.25 whose centre starts `height` above it.
ColliderId CrateOnFloor(PhysicsWorld& world, float height) {
  Floor(world);
  ColliderDesc crate;
  crate.halfExtents = glm::vec3(0.25f);
  crate.motion = MotionKind::Dynamic;
  crate.pose.position = {0.0f, height, 0.0f};
  return world.CreateCollider(crate);
}

// Seconds from the drop until the crate sleeps, or `limit` when it never does.
float SecondsUntilAsleep(float sleepAfter, float limit) {
  PhysicsSettings settings;
  settings.sleepAfter = sleepAfter;
  PhysicsWorld world(settings);
  const ColliderId id = CrateOnFloor(world, 0.3f);  // just above the floor: it lands at once
  for (float t = 0.0f; t < limit; t += kStep) {
    world.Step(kStep);
    if (world.IsAwake(id) == false) return t + kStep;
  }
  return limit;
}

TEST(SleepPacing, ARestingBodySleepsAfterTheSetTime) {
  const float quick = SecondsUntilAsleep(0.4f, 5.0f);
  const float bullets = SecondsUntilAsleep(2.0f, 5.0f);
  EXPECT_GT(quick, 0.4f);
  EXPECT_LT(quick, 1.0f) << "landing takes a few steps, then 0.4 s at rest";
  EXPECT_GT(bullets, 2.0f);
  EXPECT_LT(bullets, 2.6f);
}

TEST(SleepPacing, ASleepingBodyWakesWhenPushed) {
  PhysicsSettings settings;
  settings.sleepAfter = 0.2f;
  PhysicsWorld world(settings);
  const ColliderId id = CrateOnFloor(world, 0.26f);
  for (int i = 0; i < 60; ++i) world.Step(kStep);
  ASSERT_EQ(world.IsAwake(id), false);
  ASSERT_TRUE(world.ApplyImpulse(id, {2.0f, 0.0f, 0.0f}, {0.0f, 0.25f, 0.0f}));
  world.Step(kStep);
  EXPECT_EQ(world.IsAwake(id), true);
  EXPECT_GT(world.GetPose(id)->position.x, 0.0f);
  ColliderDesc wall;
  wall.halfExtents = {0.1f, 1.0f, 1.0f};
  wall.pose.position = {5.0f, 1.0f, 0.0f};
  EXPECT_FALSE(world.IsAwake(world.CreateCollider(wall)).has_value()) << "a static collider has no sleep";
}

// A ball on the floor turning slowly about the vertical (nothing brakes that turn but its drag).
TEST(SleepPacing, ASlowTurnCountsAsRestUnderTheRestingSpin) {
  for (const float restingSpin : {1.0f, 2.0f}) {
    PhysicsSettings settings;
    settings.sleepAfter = 0.4f;
    settings.restingSpin = restingSpin;
    PhysicsWorld world(settings);
    Floor(world);
    ColliderDesc ball;
    ball.shape = ShapeKind::Sphere;
    ball.radius = 0.2f;
    ball.motion = MotionKind::Dynamic;
    ball.pose.position = {0.0f, 0.2f, 0.0f};
    const ColliderId id = world.CreateCollider(ball);
    world.SetAngularVelocity(id, {0.0f, 1.5f, 0.0f});
    for (float t = 0.0f; t < 1.0f; t += kStep) world.Step(kStep);
    EXPECT_EQ(world.IsAwake(id), restingSpin < 1.5f) << "resting spin " << restingSpin;
  }
}

}  // namespace
}  // namespace tr
