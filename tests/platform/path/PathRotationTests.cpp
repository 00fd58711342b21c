#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/path/BezierPath.h"

namespace tr {
namespace {

const glm::vec3 kForward{0, 0, 1};
const glm::vec3 kUp{0, 1, 0};
const glm::vec3 kRight{1, 0, 0};

BezierPath FromAnchors(const std::vector<glm::vec3>& anchors, bool closed) {
  BezierPath path;
  const auto error = path.SetAnchors(anchors, closed);
  EXPECT_FALSE(error.has_value()) << error->message;
  return path;
}

// Anchors on a rising helix around the Y axis: radius 8, 1.5 units of climb per anchor, 12 anchors a turn.
std::vector<glm::vec3> HelixAnchors(int count) {
  std::vector<glm::vec3> anchors;
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) * 6.2831853f / 12.0f;
    anchors.emplace_back(8.0f * std::cos(angle), 1.5f * static_cast<float>(i), 8.0f * std::sin(angle));
  }
  return anchors;
}

// The rotation's local axes must be an orthonormal, right-handed-as-rotation frame whose +Z is the tangent.
void ExpectFacesTangent(const BezierPath& path, float d, EndOfPath end) {
  const glm::quat q = path.RotationAtDistance(d, end);
  EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  EXPECT_LT(glm::distance(q * kForward, path.DirectionAtDistance(d, end)), 1e-4f) << "at " << d;
}

TEST(BezierPathRotation, StraightLineFacesAlongItWithRightToTheSide) {
  BezierPath path;
  ASSERT_FALSE(path.SetAnchors(std::vector<glm::vec3>{{0, 0, 0}, {10, 0, 0}}, false).has_value());
  const glm::quat q = path.RotationAtDistance(5.0f, EndOfPath::Stop);
  // Running along +X with Y up, the runner's right hand points to -Z.
  EXPECT_LT(glm::distance(q * kForward, glm::vec3(1, 0, 0)), 1e-5f);
  EXPECT_LT(glm::distance(q * kUp, glm::vec3(0, 1, 0)), 1e-5f);
  EXPECT_LT(glm::distance(q * kRight, glm::vec3(0, 0, -1)), 1e-5f);
}

TEST(BezierPathRotation, FlatPathsKeepWorldUpAndFaceTheDirectionOfTravel) {
  // Level, but not exactly: heights differ by less than the flatness tolerance.
  const BezierPath path = FromAnchors({{0, 2, 0}, {10, 2.00005f, 5}, {20, 2, -4}, {12, 2, -15}, {-3, 2, -8}}, true);
  ASSERT_TRUE(path.flat());
  for (float d = 0.0f; d <= path.Length(); d += 0.37f) {
    ExpectFacesTangent(path, d, EndOfPath::Loop);
    const glm::quat q = path.RotationAtDistance(d, EndOfPath::Loop);
    EXPECT_LT(glm::distance(q * kUp, kUp), 1e-5f) << "at " << d;
    // The tangent agrees with where the points go next.
    const glm::vec3 ahead = path.PointAtDistance(d + 0.01f, EndOfPath::Loop) - path.PointAtDistance(d, EndOfPath::Loop);
    EXPECT_GT(glm::dot(glm::normalize(ahead), q * kForward), 0.999f) << "at " << d;
  }
}

TEST(BezierPathRotation, HelixFrameIsContinuousAndFacesTheTangent) {
  const BezierPath path = FromAnchors(HelixAnchors(30), false);
  ASSERT_FALSE(path.flat());
  constexpr float kStep = 0.05f;
  glm::quat previous = path.RotationAtDistance(0.0f, EndOfPath::Stop);
  // The frame starts from world up, tilted only as far as the climbing tangent demands.
  const glm::vec3 start = path.DirectionAtDistance(0.0f, EndOfPath::Stop);
  EXPECT_LT(glm::distance(previous * kUp, glm::normalize(kUp - start * start.y)), 1e-4f);
  for (float d = kStep; d <= path.Length(); d += kStep) {
    ExpectFacesTangent(path, d, EndOfPath::Stop);
    const glm::quat q = path.RotationAtDistance(d, EndOfPath::Stop);
    // Over 5 cm the frame turns by a fraction of a degree on this curve; a flip or a jump at a table
    // sample or an anchor would show here.
    EXPECT_GT(glm::dot(q * kUp, previous * kUp), 0.9998f) << "up jumps at " << d;
    EXPECT_GT(glm::dot(q * kRight, previous * kRight), 0.9998f) << "right jumps at " << d;
    previous = q;
  }
}

TEST(BezierPathRotation, FrameDoesNotTwistOnACurveInAVerticalPlane) {
  // A hill along +Z: the curve stays in the plane x = 0, so a twist-free frame keeps right = +X throughout
  // and tilts up with the slope.
  const BezierPath path = FromAnchors({{0, 0, 0}, {0, 0, 10}, {0, 4, 16}, {0, 0, 22}, {0, -1, 30}}, false);
  ASSERT_FALSE(path.flat());
  for (float d = 0.0f; d <= path.Length(); d += 0.2f) {
    const glm::quat q = path.RotationAtDistance(d, EndOfPath::Stop);
    EXPECT_LT(glm::distance(q * kRight, kRight), 1e-4f) << "at " << d;
    EXPECT_GT((q * kUp).y, 0.0f) << "at " << d;
  }
}

TEST(BezierPathRotation, ClosedThreeDimensionalLoopMeetsItselfAtTheSeam) {
  // One and a half turns of helix closed back on itself: the transported frame comes back twisted, and the
  // rotation must still agree across the seam.
  const BezierPath path = FromAnchors({{8, 0, 0}, {0, 2, 8}, {-8, 4, 0}, {0, 6, -8}, {8, 3, -4}, {4, 1, 6}}, true);
  ASSERT_FALSE(path.flat());
  const float length = path.Length();
  const glm::quat atStart = path.RotationAtDistance(0.0f, EndOfPath::Loop);
  const glm::quat beforeSeam = path.RotationAtDistance(length - 0.001f, EndOfPath::Loop);
  const glm::quat atEnd = path.RotationAtDistance(length, EndOfPath::Stop);
  for (const glm::vec3 axis : {kForward, kUp, kRight}) {
    EXPECT_LT(glm::distance(atStart * axis, beforeSeam * axis), 1e-3f);
    EXPECT_LT(glm::distance(atStart * axis, atEnd * axis), 1e-4f);
  }
  for (float d = 0.0f; d <= length; d += 0.5f) {
    ExpectFacesTangent(path, d, EndOfPath::Loop);
    const glm::quat q = path.RotationAtDistance(d + length, EndOfPath::Loop);
    const glm::quat r = path.RotationAtDistance(d, EndOfPath::Loop);
    EXPECT_LT(glm::distance(q * kUp, r * kUp), 1e-3f) << "a lap later at " << d;
  }
}

TEST(BezierPathRotation, DirectionKeepsPointingForwardOnTheWayBackOfReverse) {
  BezierPath path;
  ASSERT_FALSE(path.SetAnchors(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}}, false).has_value());
  EXPECT_LT(glm::distance(path.DirectionAtDistance(13.0f, EndOfPath::Reverse), glm::vec3(0, 0, 1)), 1e-5f);
  EXPECT_LT(glm::distance(path.RotationAtDistance(13.0f, EndOfPath::Reverse) * kForward, glm::vec3(0, 0, 1)), 1e-5f);
}

TEST(BezierPathRotation, HandlesOnAnchorsStillGiveTheDirectionOfTravelAtTheEnds) {
  // Zero-length handles make the derivative vanish at both ends; the rotation must still face the curve.
  BezierPath path;
  ASSERT_FALSE(
      path.SetControlPoints(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}, {5, 0, 5}, {5, 0, 5}}, false).has_value());
  const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 0, 1));
  for (float d : {0.0f, path.Length()}) {
    EXPECT_LT(glm::distance(path.RotationAtDistance(d, EndOfPath::Stop) * kForward, diagonal), 1e-4f) << "at " << d;
  }
}

}  // namespace
}  // namespace tr
