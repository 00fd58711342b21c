// Transform builds world matrices as affine products and inverts only their 3x3 part. Checked against
// plain 4x4 matrix algebra on a nested, rotated, unevenly scaled hierarchy.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"

namespace tr {
namespace {

// Reference matrix for one level: the scale is applied first, then the rotation, then the
// translation.
glm::mat4 Local(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(AffineTransform, MatchesGeneralMatrixAlgebra) {
  World world;
  SceneObject& root = world.CreateObject("Root");
  SceneObject& middle = world.CreateObject("Middle", &root.transform());
  SceneObject& leaf = world.CreateObject("Leaf", &middle.transform());
  root.transform().SetLocalPose({1.0f, 2.0f, 3.0f}, EulerDegrees({10.0f, 40.0f, 0.0f}));
  // An uneven scale above a rotated child shears the result. The inverse is then no longer a
  // transposed rotation with divided scales, so a shortcut of that kind fails the checks below.
  root.transform().SetLocalScale({2.0f, 1.0f, 0.5f});
  middle.transform().SetLocalPose({0.0f, 1.0f, -2.0f}, EulerDegrees({0.0f, -30.0f, 20.0f}));
  middle.transform().SetLocalScale({1.0f, 3.0f, 1.0f});
  leaf.transform().SetLocalPose({0.5f, 0.0f, 0.25f}, EulerDegrees({5.0f, 0.0f, 60.0f}));

  // Parents stand on the left, so a point goes through leaf, middle and root in that order.
  const glm::mat4 expected = Local(root.transform()) * Local(middle.transform()) * Local(leaf.transform());
  const glm::mat4& actual = leaf.transform().localToWorld();
  // glm indexes the column first, so column 3 holds the translation.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
  }
  ExpectNear(leaf.transform().position(), glm::vec3(expected[3]), "position");

  const glm::vec3 point(3.0f, -1.0f, 2.0f);
  // The w of 1 makes the translation count, as it must for a point.
  ExpectNear(leaf.transform().InverseTransformPoint(point), glm::vec3(glm::inverse(expected) * glm::vec4(point, 1.0f)),
             "inverse transform");
  ExpectNear(leaf.transform().TransformPoint(leaf.transform().InverseTransformPoint(point)), point, "round trip");

  // A world position has to be taken back through the sheared parents to become a local one;
  // reading it again checks both directions.
  leaf.transform().SetPosition(point);
  ExpectNear(leaf.transform().position(), point, "set world position under scaled parents");
  const glm::quat turn = EulerDegrees({0.0f, 90.0f, 0.0f});
  leaf.transform().SetPose({-1.0f, 0.0f, 4.0f}, turn);
  ExpectNear(leaf.transform().position(), {-1.0f, 0.0f, 4.0f}, "set world pose");
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(glm::abs(glm::dot(leaf.transform().rotation(), turn)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace tr
