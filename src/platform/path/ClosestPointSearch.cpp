/*
 * Finds the place on a path nearest to a position without refining the whole curve. Build wraps
 * runs of neighbouring table intervals in boxes. Find searches the nearest box first, then the
 * boxes that could still hold something as near, and within a box skips intervals whose lower
 * bound is beyond the best so far; the rest go to Refine. Boxes refer to intervals by position, so
 * Find needs the same table, unchanged, that Build was given.
 */
#include "platform/path/ClosestPointSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tr {
namespace {

constexpr int kNewtonSteps = 4;

struct Candidate {
  float distanceSquared = std::numeric_limits<float>::infinity();  // to the query position, units^2
  float along = 0.0f;                                              // distance along the path, units
};

float SquaredDistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b, float& fraction) {
  const glm::vec3 ab = b - a;
  const float abSquared = glm::dot(ab, ab);
  // Two equal end points leave no direction to project on; the fraction is then 0 and the distance
  // is that to a.
  fraction = abSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / abSquared, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 offset = a + ab * fraction - p;
  return glm::dot(offset, offset);
}

// Nearest curve point to p inside one interval, starting from the chord's nearest point.
Candidate Refine(const ArcLengthTable& table, std::size_t index, glm::vec3 p, float chordFraction) {
  const ArcLengthTable::Interval interval = table.IntervalAt(index);
  const CubicBezier& curve = table.segments()[interval.segment];
  float t = interval.t0 + (interval.t1 - interval.t0) * chordFraction;
  for (int step = 0; step < kNewtonSteps; ++step) {
    // Minimise |B(t) - p|^2: root of g(t) = (B - p).B'.
    const glm::vec3 offset = curve.Point(t) - p;
    const glm::vec3 first = curve.Derivative(t);
    const float g = glm::dot(offset, first);
    // Derivative of g, |B'|^2 + (B - p).B''; while it is positive a Newton step heads towards a
    // minimum and not a maximum.
    const float slope = glm::dot(first, first) + glm::dot(offset, curve.SecondDerivative(t));
    if (!(slope > 0.0f)) {
      break;  // not locally convex here; the end points below still bound the answer
    }
    t = std::clamp(t - g / slope, interval.t0, interval.t1);
  }

  // Newton may stall short of an end of the interval, so the ends compete too.
  const auto squaredTo = [&](glm::vec3 point) { return glm::dot(point - p, point - p); };
  Candidate best{squaredTo(curve.Point(t)), 0.0f};
  const float startSquared = squaredTo(interval.point0);
  const float endSquared = squaredTo(interval.point1);
  // On a tie the start wins, having the smaller distance along the path. The ends need no arc
  // length calculation, since the table already holds their distances.
  if (startSquared <= best.distanceSquared && startSquared <= endSquared) {
    return {startSquared, interval.distance0};
  }
  if (endSquared < best.distanceSquared) {
    return {endSquared, interval.distance1};
  }
  best.along = table.DistanceAt(index, t);
  return best;
}

float SquaredDistanceToBox(glm::vec3 p, glm::vec3 min, glm::vec3 max) {
  // Per axis, with a box from 0 to 2: p = 5 gives max(-5, 3) = 3, and p = 1 gives max(-1, -1) =
  // -1, raised to 0 because it is inside.
  const glm::vec3 outside = glm::max(glm::max(min - p, p - max), glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

}  // namespace

void ClosestPointSearch::Build(const ArcLengthTable& table) {
  boxes_.clear();
  const std::size_t intervals = table.IntervalCount();
  for (std::size_t first = 0; first < intervals; first += kIntervalsPerBox) {
    const std::size_t last = std::min(first + kIntervalsPerBox, intervals);
    Box box{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (std::size_t i = first; i < last; ++i) {
      const ArcLengthTable::Interval interval = table.IntervalAt(i);
      // The curve may bulge off its chord by up to the deviation; without this margin a box could
      // leave out part of it and be skipped wrongly.
      const glm::vec3 widen(interval.deviation);
      box.min = glm::min(box.min, glm::min(interval.point0, interval.point1) - widen);
      box.max = glm::max(box.max, glm::max(interval.point0, interval.point1) + widen);
    }
    boxes_.push_back(box);
  }
}

float ClosestPointSearch::Find(const ArcLengthTable& table, glm::vec3 position) const {
  if (boxes_.empty()) {
    return 0.0f;
  }
  Candidate best;
  const auto searchBox = [&](std::size_t box) {
    const std::size_t first = box * kIntervalsPerBox;
    const std::size_t last = std::min(first + kIntervalsPerBox, table.IntervalCount());
    for (std::size_t i = first; i < last; ++i) {
      const ArcLengthTable::Interval interval = table.IntervalAt(i);
      float fraction = 0.0f;
      const float chord = std::sqrt(SquaredDistanceToSegment(position, interval.point0, interval.point1, fraction));
      // With the chord 5 away and a deviation of 0.2 the curve is no nearer than 4.8; a best
      // distance of 4 then rules the interval out, 23.04 > 16.
      const float lowerBound = std::max(chord - interval.deviation, 0.0f);
      if (lowerBound * lowerBound > best.distanceSquared) {
        continue;
      }
      const Candidate candidate = Refine(table, i, position, fraction);
      if (candidate.distanceSquared < best.distanceSquared ||
          (candidate.distanceSquared == best.distanceSquared && candidate.along < best.along)) {
        best = candidate;
      }
    }
  };

  // Seed with the nearest box so that most other boxes fail the bound test at once.
  std::size_t nearest = 0;
  float nearestSquared = std::numeric_limits<float>::infinity();
  for (std::size_t b = 0; b < boxes_.size(); ++b) {
    const float squared = SquaredDistanceToBox(position, boxes_[b].min, boxes_[b].max);
    if (squared < nearestSquared) {
      nearestSquared = squared;
      nearest = b;
    }
  }
  searchBox(nearest);
  for (std::size_t b = 0; b < boxes_.size(); ++b) {
    // Equality is let through because the nearest box went first: an equally near point in an
    // earlier box must still win by its smaller distance along the path.
    if (b != nearest && SquaredDistanceToBox(position, boxes_[b].min, boxes_[b].max) <= best.distanceSquared) {
      searchBox(b);
    }
  }
  return best.along;
}

}  // namespace tr
