#include "PhysicsScenario.h"

namespace tr::test {
namespace {

class RayCast : public PhysicsScenario {
 protected:
  void SetUp() override {
    // Along +Z from the origin: a hazard trigger at z 4..6, a wall at z 9..11, a far wall at z 19..21.
    hazard = Box(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(1.0f), MotionKind::Static, true, kHazards);
    wall = Box(glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(1.0f), MotionKind::Static, false, 0);
    farWall = Box(glm::vec3(0.0f, 0.0f, 20.0f), glm::vec3(1.0f), MotionKind::Static, false, 0);
  }

  std::optional<RayHit> Forward(float length, std::uint32_t mask = kAllPhysicsLayers,
                                glm::vec3 from = glm::vec3(0.0f)) {
    return world.RayCast(from, glm::vec3(0.0f, 0.0f, 1.0f), length, mask);
  }

  ColliderId hazard;
  ColliderId wall;
  ColliderId farWall;
};

TEST_F(RayCast, ClosestHitIncludingTriggerVolumes) {
  const auto hit = Forward(100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, hazard);
  EXPECT_EQ(hit->userData, *world.UserData(hazard));
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(RayCast, MaskSkipsLayersAndLengthStopsTheRay) {
  struct Case {
    float length;
    std::uint32_t mask;
    std::optional<float> distance;  // nothing: no hit
  };
  const Case cases[] = {
      {100.0f, LayerBit(0), 9.0f},         // trigger layer masked out: the wall
      {100.0f, LayerBit(kHazards), 4.0f},  // only hazards
      {100.0f, LayerBit(kRunners), std::nullopt},
      {3.9f, kAllPhysicsLayers, std::nullopt},  // stops short of the trigger
      {8.9f, LayerBit(0), std::nullopt},        // stops short of the wall
      {9.1f, LayerBit(0), 9.0f},
  };
  for (const Case& c : cases) {
    const auto hit = Forward(c.length, c.mask);
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << "length " << c.length << " mask " << c.mask;
    if (hit) {
      EXPECT_NEAR(hit->distance, *c.distance, 1e-3f) << "length " << c.length;
    }
  }
}

TEST_F(RayCast, RayStartingInsideAColliderDoesNotSeeIt) {
  // From inside the hazard: the wall is the first thing ahead.
  const auto fromHazard = Forward(100.0f, kAllPhysicsLayers, glm::vec3(0.0f, 0.0f, 5.0f));
  ASSERT_TRUE(fromHazard.has_value());
  EXPECT_EQ(fromHazard->collider, wall);
  EXPECT_NEAR(fromHazard->distance, 4.0f, 1e-3f);

  // A runner looking ahead from inside its own capsule sees the hazard, not itself.
  const ColliderId runner = Capsule(glm::vec3(0.0f, -0.5f, 0.0f), MotionKind::Kinematic, false, kRunners);
  const auto fromRunner = Forward(100.0f, kAllPhysicsLayers, glm::vec3(0.0f, 0.0f, 0.0f));
  ASSERT_TRUE(fromRunner.has_value());
  EXPECT_NE(fromRunner->collider, runner);
  EXPECT_EQ(fromRunner->collider, hazard);
}

TEST_F(RayCast, SeesMovedAndDisabledCollidersAsTheyAreNow) {
  world.SetPose(hazard, Pose{glm::vec3(0.0f, 0.0f, 15.0f), glm::identity<glm::quat>()});
  auto hit = Forward(100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, wall);

  world.SetEnabled(wall, false);
  hit = Forward(100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, hazard);
  EXPECT_NEAR(hit->distance, 14.0f, 1e-3f);
}

TEST_F(RayCast, DegenerateRaysHitNothing) {
  EXPECT_FALSE(world.RayCast(glm::vec3(0.0f), glm::vec3(0.0f), 100.0f).has_value());
  EXPECT_FALSE(Forward(0.0f).has_value());
  EXPECT_FALSE(Forward(-5.0f).has_value());
  EXPECT_FALSE(Forward(100.0f, 0u).has_value());
}

TEST_F(RayCast, UnnormalisedDirectionStillMeasuresInUnits) {
  const auto hit = world.RayCast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 5.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

TEST_F(RayCast, HitsSpheresAndCapsulesWithSurfaceNormals) {
  ColliderDesc ball;
  ball.shape = ShapeKind::Sphere;
  ball.radius = 0.5f;
  ball.pose.position = glm::vec3(3.0f, 0.0f, 0.0f);
  const ColliderId sphere = Make(ball);
  const auto hit = world.RayCast(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, sphere);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

  // Capsule stands on its owner's origin (centre 0.9 up): a ray from above lands on its top cap.
  const ColliderId runner = Capsule(glm::vec3(-3.0f, 0.0f, 0.0f), MotionKind::Static, false, kRunners);
  const auto down = world.RayCast(glm::vec3(-3.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->collider, runner);
  EXPECT_NEAR(down->point.y, 1.8f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tr::test
