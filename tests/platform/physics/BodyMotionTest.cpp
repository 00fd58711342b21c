#include <glm/gtc/quaternion.hpp>

#include "PhysicsScenario.h"

namespace tr::test {
namespace {

using Bodies = PhysicsScenario;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

TEST_F(Bodies, DynamicBoxFallsUnderGravityAndLandsOnTheFloor) {
  Floor();
  const ColliderId crate = Box(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.5f), MotionKind::Dynamic);
  Simulate(0.5f);
  // Free fall for 0.5 s: about g t² / 2 = 1.2 units down, moving down.
  EXPECT_NEAR(PositionOf(crate).y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(world.LinearVelocity(crate)->y, -4.0f);
  Simulate(2.5f);
  EXPECT_NEAR(PositionOf(crate).y, 0.5f, 0.02f);
  EXPECT_NEAR(world.LinearVelocity(crate)->y, 0.0f, 0.05f);
}

TEST_F(Bodies, GravityOffFloatsAndOnFalls) {
  ColliderDesc desc;
  desc.motion = MotionKind::Dynamic;
  desc.useGravity = false;
  desc.pose.position = glm::vec3(0.0f, 5.0f, 0.0f);
  const ColliderId crate = Make(desc);
  Simulate(1.0f);
  EXPECT_NEAR(PositionOf(crate).y, 5.0f, 1e-4f);
  ASSERT_TRUE(world.SetUseGravity(crate, true));
  Simulate(0.5f);
  EXPECT_LT(PositionOf(crate).y, 4.0f);
}

TEST_F(Bodies, KinematicTurnedDynamicFallsAndTurnedBackStops) {
  // A ragdoll part: kinematic without gravity until the fall.
  ColliderDesc desc;
  desc.motion = MotionKind::Kinematic;
  desc.useGravity = false;
  desc.pose.position = glm::vec3(0.0f, 5.0f, 0.0f);
  const ColliderId part = Make(desc);
  Simulate(1.0f);
  EXPECT_NEAR(PositionOf(part).y, 5.0f, 1e-5f);

  ASSERT_TRUE(world.SetMotion(part, MotionKind::Dynamic));
  ASSERT_TRUE(world.SetUseGravity(part, true));
  EXPECT_EQ(world.Motion(part), MotionKind::Dynamic);
  Simulate(0.5f);
  const float fallen = PositionOf(part).y;
  EXPECT_LT(fallen, 4.0f);

  // Revived: kinematic again, it stays exactly where it is and takes moves again.
  ASSERT_TRUE(world.SetMotion(part, MotionKind::Kinematic));
  Simulate(0.5f);
  EXPECT_FLOAT_EQ(PositionOf(part).y, fallen);
  EXPECT_NEAR(glm::length(*world.LinearVelocity(part)), 0.0f, 1e-5f);
  world.MovePosition(part, glm::vec3(0.0f, 5.0f, 0.0f));
  StepOnce();
  EXPECT_NEAR(PositionOf(part).y, 5.0f, 1e-5f);

  // And the fall works a second time (after a still step, so it starts at rest).
  StepOnce();
  ASSERT_TRUE(world.SetMotion(part, MotionKind::Dynamic));
  Simulate(0.5f);
  EXPECT_LT(PositionOf(part).y, 4.0f);
}

TEST_F(Bodies, TurnedDynamicKeepsTheVelocityItWasMovedWith) {
  ColliderDesc desc;
  desc.motion = MotionKind::Kinematic;
  desc.useGravity = false;
  const ColliderId part = Make(desc);
  world.MovePosition(part, glm::vec3(0.1f, 0.0f, 0.0f));  // 5 units/s
  StepOnce();
  ASSERT_TRUE(world.SetMotion(part, MotionKind::Dynamic));
  Simulate(1.0f);
  EXPECT_NEAR(PositionOf(part).x, 5.1f, 0.05f);
}

TEST_F(Bodies, StaticCollidersCannotSwitchMotion) {
  const ColliderId wall = Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static);
  EXPECT_FALSE(world.SetMotion(wall, MotionKind::Dynamic));
  EXPECT_FALSE(world.SetUseGravity(wall, false));
  const ColliderId body = Box(glm::vec3(5.0f), glm::vec3(1.0f), MotionKind::Kinematic);
  EXPECT_FALSE(world.SetMotion(body, MotionKind::Static));
  EXPECT_EQ(world.Motion(wall), MotionKind::Static);
}

TEST_F(Bodies, MoveRotationAndPositionHappenInTheNextStepNotBefore) {
  const ColliderId gate = Box(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 0.1f), MotionKind::Kinematic);
  world.MoveRotation(gate, Yaw(90.0f));
  world.MovePosition(gate, glm::vec3(1.0f, 0.0f, 0.0f));
  const Pose before = *world.GetPose(gate);
  EXPECT_NEAR(std::abs(glm::dot(before.rotation, glm::identity<glm::quat>())), 1.0f, 1e-6f);
  EXPECT_NEAR(before.position.x, 0.0f, 1e-6f);
  // Rays see the old pose too until the step: the gate still spans x -2..2 across the ray.
  const glm::vec3 from(0.0f, 0.0f, -5.0f);
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(world.RayCast(from, ahead, 10.0f).has_value());
  EXPECT_NEAR(world.RayCast(from, ahead, 10.0f)->distance, 4.9f, 1e-3f);

  StepOnce();
  const Pose after = *world.GetPose(gate);
  EXPECT_NEAR(std::abs(glm::dot(after.rotation, Yaw(90.0f))), 1.0f, 1e-5f);
  EXPECT_NEAR(after.position.x, 1.0f, 1e-5f);
  EXPECT_FALSE(world.RayCast(from, ahead, 10.0f).has_value());  // turned edge-on and moved aside
  // The move happened with a velocity: 1 unit and a quarter turn in 0.02 s.
  EXPECT_NEAR(world.LinearVelocity(gate)->x, 50.0f, 0.01f);
  EXPECT_NEAR(world.AngularVelocity(gate)->y, glm::radians(90.0f) / kStep, 0.5f);
  // Moves are for one step only: with none queued the body rests.
  StepOnce();
  EXPECT_NEAR(glm::length(*world.LinearVelocity(gate)), 0.0f, 1e-5f);
}

TEST_F(Bodies, KinematicMovesPushDynamicBodies) {
  Floor();
  const ColliderId crate = Box(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.5f), MotionKind::Dynamic);
  Simulate(3.0f);  // settle and fall asleep
  const ColliderId pusher = Box(glm::vec3(-3.0f, 0.5f, 0.0f), glm::vec3(0.5f), MotionKind::Kinematic);
  for (int i = 1; i <= 100; ++i) {
    world.MovePosition(pusher, glm::vec3(-3.0f + 0.04f * static_cast<float>(i), 0.5f, 0.0f));  // 2 units/s
    StepOnce();
  }
  // The pusher ends at x = 1; the crate is ahead of it, not inside it.
  EXPECT_GT(PositionOf(crate).x, 1.8f);
}

TEST_F(Bodies, SetPoseTeleportsWithoutVelocity) {
  Floor();
  const ColliderId crate = Box(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.5f), MotionKind::Dynamic);
  const ColliderId runner = Capsule(glm::vec3(-10.0f, 0.0f, 0.0f), MotionKind::Kinematic);
  Simulate(0.5f);
  // Teleported right next to the crate: no velocity, so the crate is not knocked away.
  world.SetPose(runner, Pose{glm::vec3(-0.95f, 0.0f, 0.0f), Yaw(0.0f)});
  EXPECT_NEAR(PositionOf(runner).x, -0.95f, 1e-6f);
  Simulate(0.5f);
  EXPECT_NEAR(glm::length(*world.LinearVelocity(runner)), 0.0f, 1e-5f);
  EXPECT_NEAR(PositionOf(crate).x, 0.0f, 0.05f);
}

TEST_F(Bodies, CentreOffsetKeepsTheOwnerPoseAndSpinsAboutTheShape) {
  ColliderDesc desc;
  desc.shape = ShapeKind::Capsule;
  desc.radius = 0.3f;
  desc.height = 2.0f;
  desc.center = glm::vec3(0.0f, 1.0f, 0.0f);
  desc.motion = MotionKind::Dynamic;
  desc.useGravity = false;
  desc.angularDamping = 0.0f;
  desc.pose = Pose{glm::vec3(2.0f, 0.0f, 0.0f), Yaw(30.0f)};
  const ColliderId id = Make(desc);
  const Pose pose = *world.GetPose(id);
  EXPECT_NEAR(glm::length(pose.position - glm::vec3(2.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(pose.rotation, Yaw(30.0f))), 1.0f, 1e-5f);

  // Spinning half a turn about X: the shape's centre stays put, so the owner's origin swings over it.
  world.SetAngularVelocity(id, glm::vec3(glm::pi<float>(), 0.0f, 0.0f));
  Simulate(1.0f);
  EXPECT_NEAR(PositionOf(id).y, 2.0f, 0.02f);
}

TEST_F(Bodies, ImpulsesAndVelocitiesOnlyForDynamicBodies) {
  const ColliderId kinematic = Box(glm::vec3(0.0f), glm::vec3(0.5f), MotionKind::Kinematic);
  const ColliderId wall = Box(glm::vec3(5.0f), glm::vec3(0.5f), MotionKind::Static);
  EXPECT_FALSE(world.SetLinearVelocity(kinematic, glm::vec3(1.0f)));
  EXPECT_FALSE(world.ApplyImpulse(wall, glm::vec3(1.0f), glm::vec3(5.0f)));
  EXPECT_FALSE(world.LinearVelocity(wall).has_value());

  ColliderDesc desc;
  desc.motion = MotionKind::Dynamic;
  desc.mass = 2.0f;
  desc.useGravity = false;
  desc.pose.position = glm::vec3(-5.0f, 0.0f, 0.0f);
  const ColliderId crate = Make(desc);
  ASSERT_TRUE(world.ApplyImpulse(crate, glm::vec3(0.0f, 0.0f, 4.0f), glm::vec3(-5.0f, 0.0f, 0.0f)));
  EXPECT_NEAR(world.LinearVelocity(crate)->z, 2.0f, 1e-5f);  // 4 kg·units/s on 2 kg
}

TEST_F(Bodies, RemovingTheFloorWakesWhatSleepsOnIt) {
  const ColliderId floor = Floor();
  const ColliderId crate = Box(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.5f), MotionKind::Dynamic);
  Simulate(3.0f);  // long enough to fall asleep
  ASSERT_TRUE(world.RemoveCollider(floor));
  Simulate(0.5f);
  EXPECT_LT(PositionOf(crate).y, -0.5f);
}

TEST_F(Bodies, NewGravityReachesBodiesIncludingOnesThatTurnDynamicLater) {
  const ColliderId falling = Box(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.5f), MotionKind::Dynamic);
  const ColliderId later = Box(glm::vec3(5.0f, 5.0f, 0.0f), glm::vec3(0.5f), MotionKind::Kinematic);
  world.SetGravity(glm::vec3(0.0f, 0.0f, 9.81f));
  ASSERT_TRUE(world.SetMotion(later, MotionKind::Dynamic));
  Simulate(1.0f);
  for (const ColliderId id : {falling, later}) {
    EXPECT_NEAR(PositionOf(id).y, 5.0f, 1e-4f);
    EXPECT_GT(PositionOf(id).z, 4.0f);
  }
}

// Two balls set rolling side by side on the floor: the one without rolling friction rolls on (only its
// drag slows it); for the other the floor's grip stops the roll, as it should a ragdoll's round parts.
TEST_F(Bodies, RollingFrictionStopsARollingBall) {
  Floor();
  auto ball = [&](float z, float rollingFriction) {
    ColliderDesc desc;
    desc.shape = ShapeKind::Sphere;
    desc.radius = 0.2f;
    desc.motion = MotionKind::Dynamic;
    desc.rollingFriction = rollingFriction;
    desc.pose.position = {0.0f, 0.2f, z};
    const ColliderId id = Make(desc);
    world.SetLinearVelocity(id, {2.0f, 0.0f, 0.0f});
    world.SetAngularVelocity(id, {0.0f, 0.0f, -2.0f / 0.2f});  // rolling, not sliding
    return id;
  };
  const ColliderId free = ball(-5.0f, 0.0f);
  const ColliderId held = ball(5.0f, 0.1f);
  Simulate(3.0f);
  EXPECT_GT(world.LinearVelocity(free)->x, 1.5f);
  EXPECT_GT(PositionOf(free).x, 5.0f);
  EXPECT_LT(glm::length(*world.LinearVelocity(held)), 0.05f);
  EXPECT_LT(PositionOf(held).x, 2.0f);
}

TEST(BodySubsteps, SubstepsStillReachTheTargetAndReportOneEntry) {
  PhysicsSettings settings;
  settings.substeps = 4;
  PhysicsWorld world(settings);
  ColliderDesc zone;
  zone.isTrigger = true;
  zone.pose.position = glm::vec3(0.0f, 0.0f, 1.0f);
  world.CreateCollider(zone);
  ColliderDesc runner;
  runner.shape = ShapeKind::Sphere;
  runner.radius = 0.3f;
  runner.motion = MotionKind::Kinematic;
  const ColliderId id = world.CreateCollider(runner);

  int events = 0;
  for (int i = 1; i <= 20; ++i) {
    world.MovePosition(id, glm::vec3(0.0f, 0.0f, 0.1f * static_cast<float>(i)));
    world.Step(kStep);
    events += static_cast<int>(world.TriggerEvents().size());
    ASSERT_NEAR(world.GetPose(id)->position.z, 0.1f * static_cast<float>(i), 1e-5f);
    ASSERT_NEAR(world.LinearVelocity(id)->z, 5.0f, 1e-3f);
  }
  EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace tr::test
