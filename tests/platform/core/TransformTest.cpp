/*
 * Pins down the geometry that other code relies on: +z is forward, +x is right, +y is up, and
 * angles are in degrees. Each test poses objects in a fresh World and compares the results with
 * vectors worked out by hand, within a small tolerance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/World.h"

namespace tr {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ConventionsForwardRightUp) {
  World world;
  Transform& t = world.CreateObject("t").transform();
  ExpectNear(t.forward(), {0, 0, 1});
  ExpectNear(t.right(), {1, 0, 0});
  // A yaw of 90 degrees turns +z onto +x and +x onto -z, which fixes the sign of rotation.
  t.SetRotation(EulerDegrees({0, 90, 0}));
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.right(), {0, 0, -1});
}

TEST(Transform, ChildFollowsParent) {
  World world;
  Transform& parent = world.CreateObject("p").transform();
  Transform& child = world.CreateObject("c", &parent).transform();
  child.SetLocalPosition({0, 0, 2});
  // The child's offset (0, 0, 2) turns into (2, 0, 0), and adding the parent's (1, 0, 0) gives (3,
  // 0, 0).
  parent.SetPose({1, 0, 0}, EulerDegrees({0, 90, 0}));
  ExpectNear(child.position(), {3, 0, 0});
  child.SetPosition({0, 0, 0});
  ExpectNear(child.localPosition(), {0, 0, -1});  // the origin lies one unit behind the parent
}

TEST(Transform, LookAtFacesPointWithWorldUp) {
  World world;
  Transform& t = world.CreateObject("t").transform();
  t.SetPosition({1, 0, 1});
  t.LookAt({1, 0, 5});
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAlong({-1, 0, 0});
  ExpectNear(t.forward(), {-1, 0, 0});
  ExpectNear(t.up(), {0, 1, 0});
  t.LookAlong({0, 0, 0});  // no direction: unchanged
  ExpectNear(t.forward(), {-1, 0, 0});
}

TEST(Transform, EulerRoundTripIsNormalised) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, -40, 0}, {350, 725, 5}};
  for (const glm::vec3& c : cases) {
    const glm::vec3 e = ToEulerDegrees(EulerDegrees(c));
    const glm::quat a = EulerDegrees(c), b = EulerDegrees(e);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared.
    EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
  EXPECT_NEAR(ToEulerDegrees(EulerDegrees({0, -40, 0})).y, 320.0f, 1e-3f);
}

}  // namespace
}  // namespace tr
