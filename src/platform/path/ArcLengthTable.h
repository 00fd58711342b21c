// The arc-length table of a chain of cubic segments: maps a distance along the chain to (segment, t).
// Owns the segments and their samples; end-of-path rules and rotations are applied by its users.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/path/CubicBezier.h"

namespace tr {

class ArcLengthTable {
 public:
  // Where a distance lands: the segment, its parameter, and the table interval that holds it.
  struct Location {
    std::uint32_t segment = 0;   // index into Segments()
    float t = 0.0f;              // parameter on that segment, [0, 1]
    std::uint32_t interval = 0;  // index of the table interval holding the distance
  };

  // A piece of one segment between two neighbouring samples.
  struct Interval {
    std::uint32_t segment = 0;  // index into Segments()
    float t0 = 0.0f;            // parameter at the start of the interval
    float t1 = 0.0f;            // parameter at its end
    float distance0 = 0.0f;     // distance along the chain at t0, units
    float distance1 = 0.0f;     // distance along the chain at t1, units
    glm::vec3 point0{0.0f};     // curve point at t0
    glm::vec3 point1{0.0f};     // curve point at t1
    float deviation = 0.0f;     // bound on how far the curve strays from the chord point0-point1, units
  };

  // Samples `segments` (at least one) so that neighbouring samples lie about kSampleSpacing apart.
  void Build(std::vector<CubicBezier> segments);

  // Total length of the chain, units.
  float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  std::span<const CubicBezier> segments() const { return segments_; }
  std::size_t IntervalCount() const { return samples_.size() < 2 ? 0 : samples_.size() - 1; }
  Interval IntervalAt(std::size_t index) const;

  // The point of the chain at `distance`, which must already lie in [0, Length()]. The interval from the
  // average sample spacing (a binary search when that guess is far off), then a linear guess inside it
  // and one Newton step on the segment's arc length.
  Location Locate(float distance) const;

  // Distance along the chain of parameter t inside interval `index` (t between its t0 and t1).
  float DistanceAt(std::size_t index, float t) const;

  // Target distance between neighbouring samples, units. Smaller makes lookups more accurate on tight
  // curves and the table bigger; with one Newton step 0.5 keeps lookups well inside 0.001 units.
  static constexpr float kSampleSpacing = 0.5f;

 private:
  struct Sample {
    std::uint32_t segment = 0;  // segment the sample lies on
    float t = 0.0f;             // its parameter there
    glm::vec3 point{0.0f};      // curve point
    float deviation = 0.0f;     // chord deviation bound of the interval that starts here
  };

  float EndParameter(std::size_t index) const;   // t at the end of interval `index`, on its own segment
  std::size_t IntervalOf(float distance) const;  // needs at least one interval

  std::vector<CubicBezier> segments_;
  std::vector<float> distances_;   // distance of each sample, ascending; kept apart for a cache-friendly search
  std::vector<Sample> samples_;    // the last sample is the chain's end: last segment at t = 1
  float intervalsPerUnit_ = 0.0f;  // IntervalCount() / Length(): where to start looking for a distance
};

}  // namespace tr
