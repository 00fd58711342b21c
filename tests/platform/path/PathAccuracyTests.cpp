#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ReferencePath.h"
#include "platform/path/ArcLengthTable.h"
#include "platform/path/BezierPath.h"

namespace tr {
namespace {

// A long 3D course of mixed segments, about 1000 units: long sweeping segments, tight S-bends with short
// handles, a handle on its anchor and a steep climb.
std::vector<glm::vec3> LongCourse() {
  return {
      {0, 0, 0},      {0, 0, 80},      {40, 0, 160},   {40, 5, 240},  // long gentle sweep
      {40, 10, 260},  {80, 10, 270},   {90, 10, 300},                 // broad turn
      {95, 10, 310},  {100, 10, 305},  {100, 10, 312},                // tight S-bend
      {100, 10, 312}, {160, 40, 330},  {200, 40, 330},                // handle on its anchor, climb
      {260, 40, 330}, {300, -10, 200}, {300, 0, 120},                 // long descent
      {300, 5, 60},   {250, 0, 10},    {180, 0, 10},   {150, 0, 10}, {150, 3, 40}, {120, 3, 40},  // hairpin
  };
}

TEST(BezierPathAccuracy, ThousandUnitCourseMatchesDenseIntegration) {
  const std::vector<glm::vec3> points = LongCourse();
  BezierPath path;
  ASSERT_FALSE(path.SetControlPoints(points, false).has_value());
  const testing::ReferencePath reference(points, false, 200000);
  ASSERT_GT(reference.Length(), 900.0);
  ASSERT_LT(reference.Length(), 1100.0);
  EXPECT_NEAR(path.Length(), reference.Length(), 1e-3);

  double worst = 0.0;
  float worstAt = 0.0f;
  // An irregular step so that distances fall everywhere inside the table intervals.
  for (float d = 0.0f; d <= path.Length(); d += 0.1379f) {
    const double error = glm::distance(testing::ToDouble(path.PointAtDistance(d, EndOfPath::Stop)),
                                       reference.PointAt(static_cast<double>(d)));
    if (error > worst) {
      worst = error;
      worstAt = d;
    }
  }
  EXPECT_LT(worst, 1e-3) << "worst at distance " << worstAt;
}

TEST(BezierPathAccuracy, ClosestDistanceOnTheLongCourseMatchesBruteForce) {
  const std::vector<glm::vec3> points = LongCourse();
  BezierPath path;
  ASSERT_FALSE(path.SetControlPoints(points, false).has_value());
  const testing::ReferencePath reference(points, false, 20000);
  for (int i = 0; i < 60; ++i) {
    // Points near the course (as a tumbled runner would be) and a few far off it.
    const float d = path.Length() * static_cast<float>(i) / 59.0f;
    const float spread = i % 7 == 0 ? 60.0f : 2.0f;
    const glm::vec3 offset(spread * std::sin(1.7f * static_cast<float>(i)),
                           0.5f * spread * std::cos(2.3f * static_cast<float>(i)),
                           spread * std::cos(0.9f * static_cast<float>(i)));
    const glm::vec3 position = path.PointAtDistance(d, EndOfPath::Stop) + offset;
    const float along = path.ClosestDistanceTo(position);
    const double found =
        glm::distance(testing::ToDouble(path.PointAtDistance(along, EndOfPath::Stop)), testing::ToDouble(position));
    // The reference samples every ~3 mm, so it overestimates by at most a hair.
    EXPECT_LT(found, reference.NearestDistance(testing::ToDouble(position)) + 1e-3) << "probe " << i;
  }
}

}  // namespace
}  // namespace tr

namespace tr {
namespace {

// Samples sit evenly within a segment but not across segments: a lookup that starts from the average
// spacing must still land in the interval a binary search finds, on a chain of very short and long pieces.
TEST(BezierPathAccuracy, LookupsFindTheirIntervalOnUnevenChains) {
  auto line = [](glm::vec3 a, glm::vec3 b) {
    return CubicBezier{a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b};
  };
  ArcLengthTable table;
  table.Build({line({0, 0, 0}, {0, 0, 0.1f}), line({0, 0, 0.1f}, {0, 0, 100.0f}),
               line({0, 0, 100.0f}, {0.05f, 0, 100.0f}), line({0.05f, 0, 100.0f}, {0.05f, 0, 150.0f}),
               line({0.05f, 0, 150.0f}, {0.05f, 0, 150.01f})});
  const std::size_t intervals = table.IntervalCount();
  ASSERT_GT(intervals, 10u);
  for (int i = -20; i <= 2020; ++i) {
    const float d = table.Length() * static_cast<float>(i) / 2000.0f;
    std::size_t expected = 0;  // the last interval starting at or before d
    while (expected + 1 < intervals && table.IntervalAt(expected + 1).distance0 <= d) ++expected;
    EXPECT_EQ(table.Locate(d).interval, expected) << "distance " << d;
  }
}

}  // namespace
}  // namespace tr
