/*
 * Checks WrapPathDistance, which brings a distance into the range from 0 to the path's length
 * according to the end behaviour, and the conversion of those behaviours to and from their names.
 * The wrapping is tested as plain arithmetic, with no path built.
 */
#include "platform/path/EndOfPath.h"

#include <limits>

#include <gtest/gtest.h>

namespace tr {
namespace {

// One call on a path of length 10 and the distance it should give.
struct WrapCase {
  EndOfPath end;
  float distance;
  float expected;
};

TEST(WrapPathDistance, MapsEveryDistanceIntoThePath) {
  constexpr float kLength = 10.0f;
  // At exactly 10 the modes differ: Loop is back at 0, while Stop and Reverse stay at 10. Reverse
  // returns to 0 only at 20, so 23 gives 3.
  const WrapCase cases[] = {
      {EndOfPath::Stop, 4.0f, 4.0f},      {EndOfPath::Stop, -3.0f, 0.0f},    {EndOfPath::Stop, 13.0f, 10.0f},
      {EndOfPath::Stop, 10.0f, 10.0f},    {EndOfPath::Loop, 4.0f, 4.0f},     {EndOfPath::Loop, 13.0f, 3.0f},
      {EndOfPath::Loop, 23.0f, 3.0f},     {EndOfPath::Loop, -3.0f, 7.0f},    {EndOfPath::Loop, -13.0f, 7.0f},
      {EndOfPath::Loop, 10.0f, 0.0f},     {EndOfPath::Loop, -10.0f, 0.0f},   {EndOfPath::Reverse, 4.0f, 4.0f},
      {EndOfPath::Reverse, 10.0f, 10.0f}, {EndOfPath::Reverse, 13.0f, 7.0f}, {EndOfPath::Reverse, 20.0f, 0.0f},
      {EndOfPath::Reverse, 23.0f, 3.0f},  {EndOfPath::Reverse, -3.0f, 3.0f}, {EndOfPath::Reverse, -13.0f, 7.0f},
  };
  for (const WrapCase& c : cases) {
    EXPECT_FLOAT_EQ(WrapPathDistance(c.distance, kLength, c.end), c.expected)
        << EndOfPathName(c.end) << " at " << c.distance;
  }
}

TEST(WrapPathDistance, StaysInsideForTinyNegativesAndHugeDistances) {
  // -1e-9 + 10 rounds to 10 in float; the result must still lie in [0, length].
  for (EndOfPath end : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
    // The large values test the remainder at a size where neighbouring floats are 64 apart, far
    // more than the path's length.
    for (float distance : {-1e-9f, -1e-30f, 1e9f, -1e9f, 12345.678f}) {
      const float wrapped = WrapPathDistance(distance, 10.0f, end);
      EXPECT_GE(wrapped, 0.0f) << EndOfPathName(end) << " at " << distance;
      EXPECT_LE(wrapped, 10.0f) << EndOfPathName(end) << " at " << distance;
    }
  }
}

TEST(WrapPathDistance, DegenerateInputsGiveTheStart) {
  for (EndOfPath end : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
    // A zero length leaves nothing to divide by, so the start is the only answer.
    EXPECT_EQ(WrapPathDistance(5.0f, 0.0f, end), 0.0f);
    EXPECT_EQ(WrapPathDistance(std::numeric_limits<float>::quiet_NaN(), 10.0f, end), 0.0f);
  }
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Stop can clamp an infinite distance to the matching end. Loop and Reverse cannot, since
  // infinity has no remainder, and fall back to the start.
  EXPECT_EQ(WrapPathDistance(kInfinity, 10.0f, EndOfPath::Stop), 10.0f);
  EXPECT_EQ(WrapPathDistance(-kInfinity, 10.0f, EndOfPath::Stop), 0.0f);
  EXPECT_EQ(WrapPathDistance(kInfinity, 10.0f, EndOfPath::Loop), 0.0f);
  EXPECT_EQ(WrapPathDistance(-kInfinity, 10.0f, EndOfPath::Reverse), 0.0f);
}

TEST(EndOfPathName, RoundTripsAndRejectsOtherSpellings) {
  for (EndOfPath end : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
    // An unparsed name would yield an empty optional, which never equals a value, so this also
    // checks that parsing succeeded.
    EXPECT_EQ(ParseEndOfPath(EndOfPathName(end)), end);
  }
  // Matching is exact: case counts, and a trailing space is not trimmed.
  EXPECT_FALSE(ParseEndOfPath("loop").has_value());
  EXPECT_FALSE(ParseEndOfPath("").has_value());
  EXPECT_FALSE(ParseEndOfPath("Stop ").has_value());
}

}  // namespace
}  // namespace tr
