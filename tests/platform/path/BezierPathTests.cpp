/*
 * Checks BezierPath by asking it for lengths, points, directions and closest distances on shapes
 * whose answers are known by hand, and on a circle whose answers come from a separate
 * ReferencePath. Paths are built through two helpers, one taking full control points and one
 * taking anchors from which the path works out its own handles. Lookups go by distance along the
 * path rather than by curve parameter, so most expected values are plain arithmetic on side
 * lengths. The later tests cover refused input, the version number that tells one shape from the
 * next, and paths with no extent.
 */
#include "platform/path/BezierPath.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ReferencePath.h"

namespace tr {
namespace {

// Wide against float rounding at these sizes (near 62.8 neighbouring floats are about 4e-6 apart),
// so it bounds the path's own approximation, not the arithmetic of the test.
constexpr float kTolerance = 1e-3f;  // units

// A refused input is recorded as a failure but does not stop the test, and the path is still
// returned. The message is read only when the expectation fails, which is exactly when the
// optional holds an error.
BezierPath MakePath(const std::vector<glm::vec3>& points, bool closed) {
  BezierPath path;
  const auto error = path.SetControlPoints(points, closed);
  EXPECT_FALSE(error.has_value()) << error->message;
  return path;
}

// The counterpart of MakePath for anchors alone: the path derives two handles per segment, and
// tension sets how far they reach.
BezierPath MakeFromAnchors(const std::vector<glm::vec3>& anchors, bool closed, float tension) {
  BezierPath path;
  const auto error = path.SetAnchors(anchors, closed, tension);
  EXPECT_FALSE(error.has_value()) << error->message;
  return path;
}

// A circle of radius r in the XZ plane from four quarter arcs, counter-clockwise seen from above.
std::vector<glm::vec3> CirclePoints(float r) {
  // For r = 10 the handles reach 5.523 units from their anchor.
  const float k = 0.5522847498f * r;  // handle length that makes a quarter arc as round as a cubic can be
  // Anchors sit at indices 0, 3, 6 and 9 with two handles after each. The start is not repeated at
  // the end: the last two handles lead back to point 0, so these 12 points make a circle only when
  // the path is closed.
  return {{r, 0, 0},  {r, 0, k},   {k, 0, r},   {0, 0, r},  {-k, 0, r}, {-r, 0, k},
          {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
}

// Two layouts of the same 10-unit line along +X: handles at thirds (uniform speed in t) and handles on the
// anchors (speed zero at both ends), which only an arc-length table turns into evenly spaced points.
struct LineCase {
  const char* name;
  std::vector<glm::vec3> points;
};

// Other tests take front() as their plain 10-unit line, so the evenly spaced layout has to stay
// first.
std::vector<LineCase> LineCases() {
  return {
      {"handles at thirds", {{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}}},
      {"handles on anchors", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}},
  };
}

TEST(BezierPathLine, LengthAndPointsAreThoseOfTheLine) {
  for (const LineCase& line : LineCases()) {
    const BezierPath path = MakePath(line.points, false);
    EXPECT_NEAR(path.Length(), 10.0f, kTolerance) << line.name;
    // A step of 0.25 is exact in binary, so d reaches 10 without drift and both ends of the line
    // are sampled.
    for (float d = 0.0f; d <= 10.0f; d += 0.25f) {
      EXPECT_LT(glm::distance(path.PointAtDistance(d, EndOfPath::Stop), glm::vec3(d, 0, 0)), kTolerance)
          << line.name << " at " << d;
      // With the handles on the anchors the derivative is zero at d = 0 and d = 10, so normalizing
      // it there would not give +X. The direction has to hold at those ends too.
      EXPECT_LT(glm::distance(path.DirectionAtDistance(d, EndOfPath::Stop), glm::vec3(1, 0, 0)), 1e-5f)
          << line.name << " at " << d;
    }
  }
}

TEST(BezierPathLine, EndBehavioursOutsideThePath) {
  struct Case {
    EndOfPath end;
    float distance;
    float expectedX;
  };
  // Loop repeats every 10 units: -27.5 + 30 = 2.5. Reverse repeats every 20, out and back: 27 - 20
  // = 7 is on the way out, while 31 - 20 = 11 is on the way back, at 20 - 11 = 9. A negative
  // distance mirrors at the start, so -12 acts like 12 and gives 20 - 12 = 8.
  const Case cases[] = {
      {EndOfPath::Stop, -3.0f, 0.0f},    {EndOfPath::Stop, 13.0f, 10.0f},   {EndOfPath::Stop, 1e6f, 10.0f},
      {EndOfPath::Loop, -3.0f, 7.0f},    {EndOfPath::Loop, 13.0f, 3.0f},    {EndOfPath::Loop, 42.5f, 2.5f},
      {EndOfPath::Loop, -27.5f, 2.5f},   {EndOfPath::Reverse, 13.0f, 7.0f}, {EndOfPath::Reverse, -3.0f, 3.0f},
      {EndOfPath::Reverse, 27.0f, 7.0f}, {EndOfPath::Reverse, 31.0f, 9.0f}, {EndOfPath::Reverse, -12.0f, 8.0f},
  };
  for (const LineCase& line : LineCases()) {
    const BezierPath path = MakePath(line.points, false);
    for (const Case& c : cases) {
      EXPECT_LT(glm::distance(path.PointAtDistance(c.distance, c.end), glm::vec3(c.expectedX, 0, 0)), kTolerance)
          << line.name << ", " << EndOfPathName(c.end) << " at " << c.distance;
    }
  }
}

TEST(BezierPathLine, ClosestDistanceProjectsOntoTheLineAndClampsToItsEnds) {
  struct Case {
    glm::vec3 position;
    float expected;
  };
  // Only x matters on this line: (7.25, -2, 5) projects to 7.25 however far off it lies. Positions
  // before the start or past the end, such as x = -5 and x = 15, give 0 and 10.
  const Case cases[] = {
      {{4, 3, 0}, 4.0f},  {{7.25f, -2, 5}, 7.25f}, {{0, 0, 0}, 0.0f},
      {{-5, 1, 0}, 0.0f}, {{15, 0, 2}, 10.0f},     {{10, 100, 0}, 10.0f},
  };
  for (const LineCase& line : LineCases()) {
    const BezierPath path = MakePath(line.points, false);
    for (const Case& c : cases) {
      EXPECT_NEAR(path.ClosestDistanceTo(c.position), c.expected, kTolerance)
          << line.name << " from (" << c.position.x << ", " << c.position.y << ", " << c.position.z << ")";
    }
  }
}

TEST(BezierPathCircle, LengthMatchesDenseIntegrationOfTheSameCurve) {
  const std::vector<glm::vec3> points = CirclePoints(10.0f);
  const BezierPath path = MakePath(points, true);
  const testing::ReferencePath reference(points, true, 20000);
  EXPECT_NEAR(path.Length(), reference.Length(), kTolerance);
  // The cubic circle is a hair longer than the true one: a sanity check on the reference itself.
  EXPECT_NEAR(reference.Length(), 2.0 * 3.14159265358979 * 10.0, 0.01);
}

TEST(BezierPathCircle, PointsAtDistanceFollowTheCurveAndLoopSeamlessly) {
  const std::vector<glm::vec3> points = CirclePoints(10.0f);
  const BezierPath path = MakePath(points, true);
  const testing::ReferencePath reference(points, true, 20000);
  const float length = path.Length();
  // 97 shares no factor with the four arcs, so after d = 0 the samples fall between anchors, where
  // a lookup by distance is hardest to get right.
  for (float d = 0.0f; d < length; d += length / 97.0f) {
    const glm::dvec3 expected = reference.PointAt(static_cast<double>(d));
    EXPECT_LT(glm::distance(testing::ToDouble(path.PointAtDistance(d, EndOfPath::Loop)), expected), 1e-3) << "at " << d;
  }
  // Quarter arcs are symmetric, so each quarter of the length lands on an anchor.
  EXPECT_LT(glm::distance(path.PointAtDistance(0.25f * length, EndOfPath::Stop), glm::vec3(0, 0, 10)), kTolerance);
  // Half the length covers two quarter arcs and ends on the anchor at index 6.
  EXPECT_LT(glm::distance(path.PointAtDistance(0.5f * length, EndOfPath::Stop), glm::vec3(-10, 0, 0)), kTolerance);
  // The end of a closed path is its start, and looping past it continues from there.
  EXPECT_LT(glm::distance(path.PointAtDistance(length, EndOfPath::Stop), points.front()), kTolerance);
  // Both sides name the same place: Loop takes length + 3 back to 3, and the next check takes -3
  // forward to length - 3.
  EXPECT_LT(
      glm::distance(path.PointAtDistance(length + 3.0f, EndOfPath::Loop), path.PointAtDistance(3.0f, EndOfPath::Stop)),
      kTolerance);
  EXPECT_LT(
      glm::distance(path.PointAtDistance(-3.0f, EndOfPath::Loop), path.PointAtDistance(length - 3.0f, EndOfPath::Stop)),
      kTolerance);
}

TEST(BezierPathCircle, ClosestDistanceFindsTheNearestPointFromInsideAndOutside) {
  const std::vector<glm::vec3> points = CirclePoints(10.0f);
  const BezierPath path = MakePath(points, true);
  const testing::ReferencePath reference(points, true, 4000);
  // 24 steps of 0.27 rad end at 6.21, just short of a full turn of 6.283, so the positions go
  // round the circle once.
  for (int i = 0; i < 24; ++i) {
    const float angle = 0.27f * static_cast<float>(i);
    for (float radius : {0.5f, 9.0f, 10.0f, 14.0f, 40.0f}) {
      // The height cycles through 0, 0.3, 0.6, 0.9 and 1.2, so most positions lie off the plane of
      // the circle.
      const glm::vec3 position(radius * std::cos(angle), 0.3f * static_cast<float>(i % 5), radius * std::sin(angle));
      const float along = path.ClosestDistanceTo(position);
      // The result must be a distance on the path before it is used for a lookup, since Stop would
      // clamp a value outside the range and hide the mistake.
      ASSERT_GE(along, 0.0f);
      ASSERT_LE(along, path.Length());
      const double found =
          glm::distance(testing::ToDouble(path.PointAtDistance(along, EndOfPath::Stop)), testing::ToDouble(position));
      // Compares how far away the found point is, not where along the path it lies. At radius 0.5
      // much of the circle is almost equally near, so a tiny error could move the place a long way
      // while the distance hardly changes.
      EXPECT_NEAR(found, reference.NearestDistance(testing::ToDouble(position)), 2e-3)
          << "angle " << angle << ", radius " << radius;
    }
  }
}

TEST(BezierPathClosed, PolygonOfControlPointsClosesOnItsFirstAnchor) {
  // A closed square with straight sides: handles at thirds of each side.
  std::vector<glm::vec3> points;
  const glm::vec3 corners[] = {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}};
  // The modulo joins corner 3 back to corner 0, which gives the closing side.
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = corners[i];
    const glm::vec3 b = corners[(i + 1) % 4];
    // Each side adds its start anchor and two handles; its end anchor is the next side's start.
    // Four sides make 12 points.
    points.insert(points.end(), {a, a + (b - a) / 3.0f, a + 2.0f * (b - a) / 3.0f});
  }
  const BezierPath path = MakePath(points, true);
  EXPECT_TRUE(path.closed());
  EXPECT_NEAR(path.Length(), 24.0f, kTolerance);
  // 9 = 6 + 3, three units into the second side. Likewise 23 = 18 + 5 is one unit short of the
  // start, and 25 loops to 1.
  EXPECT_LT(glm::distance(path.PointAtDistance(9.0f, EndOfPath::Stop), glm::vec3(6, 0, 3)), kTolerance);
  EXPECT_LT(glm::distance(path.PointAtDistance(23.0f, EndOfPath::Stop), glm::vec3(0, 0, 1)), kTolerance);
  EXPECT_LT(glm::distance(path.PointAtDistance(25.0f, EndOfPath::Loop), glm::vec3(1, 0, 0)), kTolerance);
  // The nearest point is (0, 0, 4) on the last side, which runs from z = 6 down to 0: 18 + 2 = 20.
  EXPECT_NEAR(path.ClosestDistanceTo({-1, 0, 4}), 20.0f, kTolerance);
}

TEST(BezierPathAnchors, HandlesFromAnchorsPassThroughEveryAnchorSmoothly) {
  const std::vector<glm::vec3> anchors = {{0, 0, 0}, {10, 0, 5}, {20, 2, 0}, {25, 0, 12}, {14, -1, 18}};
  for (bool closed : {false, true}) {
    const BezierPath path = MakeFromAnchors(anchors, closed, BezierPath::kDefaultTension);
    // Five anchors make five segments of three points when closed, 15 in all; open, they make four
    // segments plus the final anchor, 4 * 3 + 1 = 13.
    ASSERT_EQ(path.ControlPoints().size(), closed ? 15u : 13u);
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      // Compared exactly: anchors must be stored unchanged at each third index.
      EXPECT_EQ(path.ControlPoints()[3 * i], anchors[i]);
      const float at = path.ClosestDistanceTo(anchors[i]);
      EXPECT_LT(glm::distance(path.PointAtDistance(at, EndOfPath::Stop), anchors[i]), kTolerance) << "anchor " << i;
      // Stop would clamp a sample beyond either end, so an anchor at the start or end of the path
      // is left out. That includes the first anchor of the closed path.
      if (at > 0.01f && at < path.Length() - 0.01f) {
        const glm::vec3 before = path.DirectionAtDistance(at - 0.01f, EndOfPath::Stop);
        const glm::vec3 after = path.DirectionAtDistance(at + 0.01f, EndOfPath::Stop);
        // A dot product of 0.999 allows a turn of about 2.6 degrees over the 0.02 units between
        // the samples.
        EXPECT_GT(glm::dot(before, after), 0.999f) << "kink at anchor " << i << (closed ? " (closed)" : "");
      }
    }
  }
}

TEST(BezierPathAnchors, FourAnchorsOnASquareMakeTheCubicCircle) {
  // Handle reach is (2/3) x tension x chord; the circle wants 0.5523 r on a chord of r * sqrt(2).
  const float tension = 0.5522847498f / ((2.0f / 3.0f) * std::sqrt(2.0f));
  // The anchors follow the order of CirclePoints, so the control points can be compared index by
  // index. The tension comes to about 0.586, and 2/3 * 0.586 * 14.142 gives a reach of 5.523.
  const BezierPath path = MakeFromAnchors({{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}}, true, tension);
  const std::vector<glm::vec3> circle = CirclePoints(10.0f);
  ASSERT_EQ(path.ControlPoints().size(), circle.size());
  for (std::size_t i = 0; i < circle.size(); ++i) {
    EXPECT_LT(glm::distance(path.ControlPoints()[i], circle[i]), 1e-4f) << "control point " << i;
  }
}

TEST(BezierPathAnchors, TwoAnchorsMakeALineAndZeroTensionMakesAPolyline) {
  const BezierPath line = MakeFromAnchors({{1, 2, 3}, {1, 2, 13}}, false, BezierPath::kDefaultTension);
  EXPECT_NEAR(line.Length(), 10.0f, kTolerance);
  EXPECT_LT(glm::distance(line.PointAtDistance(4.0f, EndOfPath::Stop), glm::vec3(1, 2, 7)), kTolerance);

  // The sides are 5 (a 3-4-5 triangle) and 6 long. Distance 5 is the corner itself, and 8 is three
  // units up the second side, at z = 7.
  const BezierPath polyline = MakeFromAnchors({{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}, false, 0.0f);
  EXPECT_NEAR(polyline.Length(), 11.0f, kTolerance);
  EXPECT_LT(glm::distance(polyline.PointAtDistance(5.0f, EndOfPath::Stop), glm::vec3(3, 0, 4)), kTolerance);
  EXPECT_LT(glm::distance(polyline.PointAtDistance(8.0f, EndOfPath::Stop), glm::vec3(3, 0, 7)), kTolerance);
}

TEST(BezierPathAnchors, ClosedPathOfTwoAnchorsBulgesInsteadOfFolding) {
  const BezierPath path = MakeFromAnchors({{0, 0, 0}, {10, 0, 0}}, true, BezierPath::kDefaultTension);
  // Going straight out and back would measure exactly 20, so the extra half unit can only come
  // from a curve.
  EXPECT_GT(path.Length(), 20.5f);
  const glm::vec3 quarter = path.PointAtDistance(0.25f * path.Length(), EndOfPath::Stop);
  const glm::vec3 threeQuarters = path.PointAtDistance(0.75f * path.Length(), EndOfPath::Stop);
  // On a folded path these two points would coincide halfway along the line; here they must lie on
  // different sides of it.
  EXPECT_GT(std::abs(quarter.z - threeQuarters.z), 1.0f);
  EXPECT_NEAR(quarter.y, 0.0f, 1e-6f);  // the bulge stays level
}

TEST(BezierPathErrors, TooFewOrMiscountedPointsAreRefusedAndLeaveThePathAsItWas) {
  struct Case {
    const char* name;
    std::size_t count;
    bool closed;
    bool anchorsOnly;
  };
  // An open path needs 3n + 1 points and a closed one 3n, with at least one segment when open and
  // two when closed; anchors alone need at least two. The counts sit just below or beside those
  // values.
  const Case cases[] = {
      {"no points", 0, false, false},         {"one anchor", 1, false, false},
      {"open, 2 points", 2, false, false},    {"open, 3 points", 3, false, false},
      {"open, 5 points", 5, false, false},    {"closed, 0 points", 0, true, false},
      {"closed, one anchor", 3, true, false}, {"closed, 4 points", 4, true, false},
      {"no anchors", 0, false, true},         {"one anchor only", 1, false, true},
      {"one closed anchor", 1, true, true},
  };
  BezierPath path = MakePath(LineCases().front().points, false);
  const std::uint64_t version = path.Version();
  for (const Case& c : cases) {
    std::vector<glm::vec3> points(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
      // The points are finite and distinct, which leaves their number as the only reason to refuse
      // them.
      points[i] = glm::vec3(static_cast<float>(i), 0, 0);
    }
    const auto error = c.anchorsOnly ? path.SetAnchors(points, c.closed) : path.SetControlPoints(points, c.closed);
    ASSERT_TRUE(error.has_value()) << c.name;
    EXPECT_NE(error->message.find(std::to_string(c.count)), std::string::npos)
        << c.name << ": the message should give the count it got: " << error->message;
    // An unchanged version and length show that a refused call did not touch the shape set before
    // the loop.
    EXPECT_EQ(path.Version(), version) << c.name;
    EXPECT_NEAR(path.Length(), 10.0f, kTolerance) << c.name;
  }
}

TEST(BezierPathErrors, NonFiniteValuesAreRefused) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  BezierPath path;
  // The bad value is in y of the second point, and the message has to name it by its zero-based
  // index.
  const auto badPoint =
      path.SetControlPoints(std::vector<glm::vec3>{{0, 0, 0}, {1, kNaN, 0}, {2, 0, 0}, {3, 0, 0}}, false);
  ASSERT_TRUE(badPoint.has_value());
  EXPECT_NE(badPoint->message.find("control point 1"), std::string::npos) << badPoint->message;

  const auto badAnchor = path.SetAnchors(std::vector<glm::vec3>{{0, 0, 0}, {kInfinity, 0, 0}}, false);
  ASSERT_TRUE(badAnchor.has_value());
  EXPECT_NE(badAnchor->message.find("anchor 1"), std::string::npos) << badAnchor->message;

  // Zero is missing from this list because it is a valid tension that gives straight segments.
  for (float tension : {-0.1f, kNaN, kInfinity}) {
    const auto badTension = path.SetAnchors(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}}, false, tension);
    ASSERT_TRUE(badTension.has_value()) << tension;
    EXPECT_NE(badTension->message.find("tension"), std::string::npos) << badTension->message;
  }
  // Five refused calls on a path that never held a shape leave it at its initial version.
  EXPECT_EQ(path.Version(), 0u);
}

TEST(BezierPathVersion, ChangesOnlyWhenTheShapeDoes) {
  BezierPath path;
  EXPECT_EQ(path.Version(), 0u);
  const std::vector<glm::vec3> line = LineCases().front().points;
  ASSERT_FALSE(path.SetControlPoints(line, false).has_value());
  const std::uint64_t first = path.Version();
  EXPECT_NE(first, 0u);

  // Setting equal points succeeds without a new version, so a changed number means a changed
  // shape.
  ASSERT_FALSE(path.SetControlPoints(line, false).has_value());
  EXPECT_EQ(path.Version(), first) << "same points again";

  std::vector<glm::vec3> moved = line;
  // Lifts one handle and no anchor: that is enough for a new version, and it takes the path out of
  // a level plane.
  moved[2].y += 1.0f;
  ASSERT_FALSE(path.SetControlPoints(moved, false).has_value());
  const std::uint64_t second = path.Version();
  EXPECT_NE(second, first);
  EXPECT_FALSE(path.flat());

  ASSERT_FALSE(path.SetAnchors(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, true).has_value());
  EXPECT_NE(path.Version(), second);
}

TEST(BezierPathDegenerate, EmptyAndPointLikePathsAnswerWithoutNaNs) {
  const BezierPath empty;
  // Four coincident points satisfy the count rule for one open segment, so the path is accepted
  // although it has no length.
  const BezierPath point = MakePath({{2, 1, 3}, {2, 1, 3}, {2, 1, 3}, {2, 1, 3}}, false);
  // A closed path whose second anchor coincides with its first, handles included.
  const BezierPath pointLoop = MakePath(std::vector<glm::vec3>(6, glm::vec3(2, 1, 3)), true);
  for (const BezierPath* path : {&empty, &point, &pointLoop}) {
    EXPECT_EQ(path->Length(), 0.0f);
    for (EndOfPath end : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
      for (float d : {-1.0f, 0.0f, 5.0f}) {
        const glm::vec3 p = path->PointAtDistance(d, end);
        const glm::vec3 direction = path->DirectionAtDistance(d, end);
        const glm::quat rotation = path->RotationAtDistance(d, end);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // There is no tangent to normalize here, yet callers still get a unit direction and a unit
        // rotation.
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
      }
    }
    EXPECT_EQ(path->ClosestDistanceTo({5, 5, 5}), 0.0f);
  }
  EXPECT_EQ(point.PointAtDistance(1.0f, EndOfPath::Stop), glm::vec3(2, 1, 3));
}

TEST(BezierPathDegenerate, ClosestDistanceOfANonFinitePositionIsTheStart) {
  const BezierPath path = MakePath(LineCases().front().points, false);
  // A NaN makes each comparison of distances false, so a nearest-point search has no winner; the
  // defined answer is 0.
  EXPECT_EQ(path.ClosestDistanceTo({std::numeric_limits<float>::quiet_NaN(), 0, 0}), 0.0f);
}

}  // namespace
}  // namespace tr
