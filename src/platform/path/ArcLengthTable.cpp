#include "platform/path/ArcLengthTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace tr {
namespace {

constexpr std::size_t kMinIntervalsPerSegment = 8;  // keeps short tight segments from being cut too coarsely
constexpr std::size_t kMaxIntervalsPerSegment = 1 << 15;

}  // namespace

void ArcLengthTable::Build(std::vector<CubicBezier> segments) {
  segments_ = std::move(segments);
  distances_.clear();
  samples_.clear();

  // Accumulated in double so that thousands of small intervals do not drift on long paths.
  double distance = 0.0;
  for (std::size_t k = 0; k < segments_.size(); ++k) {
    const CubicBezier& segment = segments_[k];
    // The control polygon bounds the length from above, so samples are at most kSampleSpacing apart on
    // average; uniform steps in t keep the per-interval parameter maths trivial.
    const float estimate = std::ceil(segment.ControlPolygonLength() / kSampleSpacing);
    const std::size_t intervals =
        std::clamp(static_cast<std::size_t>(std::min(estimate, static_cast<float>(kMaxIntervalsPerSegment))),
                   kMinIntervalsPerSegment, kMaxIntervalsPerSegment);
    const float step = 1.0f / static_cast<float>(intervals);
    // |B(t) - chord(t)| <= (h^2 / 8) max|B''| over an interval of parameter width h.
    const float deviation = step * step * 0.125f * segment.MaxSecondDerivative();
    for (std::size_t j = 0; j < intervals; ++j) {
      const float t0 = static_cast<float>(j) * step;
      const float t1 = j + 1 == intervals ? 1.0f : static_cast<float>(j + 1) * step;
      distances_.push_back(static_cast<float>(distance));
      samples_.push_back({static_cast<std::uint32_t>(k), t0, segment.Point(t0), deviation});
      distance += static_cast<double>(segment.ArcLength(t0, t1));
    }
  }
  if (!segments_.empty()) {
    distances_.push_back(static_cast<float>(distance));
    samples_.push_back({static_cast<std::uint32_t>(segments_.size() - 1), 1.0f, segments_.back().p3, 0.0f});
  }
  intervalsPerUnit_ = Length() > 0.0f ? static_cast<float>(IntervalCount()) / Length() : 0.0f;
}

ArcLengthTable::Interval ArcLengthTable::IntervalAt(std::size_t index) const {
  const Sample& start = samples_[index];
  const Sample& end = samples_[index + 1];
  Interval interval;
  interval.segment = start.segment;
  interval.t0 = start.t;
  interval.t1 = EndParameter(index);
  interval.distance0 = distances_[index];
  interval.distance1 = distances_[index + 1];
  interval.point0 = start.point;
  interval.point1 = end.point;
  interval.deviation = start.deviation;
  return interval;
}

std::size_t ArcLengthTable::IntervalOf(float distance) const {
  // The last interval whose start is at or before `distance` (the first or the last one beyond the ends).
  // Samples lie roughly evenly, so the average spacing points at it or next to it; a few steps settle it,
  // and a guess that is far off falls back to a binary search.
  const std::size_t last = IntervalCount() - 1;
  const float guess = distance * intervalsPerUnit_;
  std::size_t i = guess > 0.0f ? std::min(static_cast<std::size_t>(guess), last) : 0;
  for (int step = 0; step < 4; ++step) {
    if (distances_[i] > distance) {
      if (i == 0) return 0;
      --i;
    } else if (i < last && distances_[i + 1] <= distance) {
      ++i;
    } else {
      return i;
    }
  }
  const auto above = std::upper_bound(distances_.begin(), distances_.end(), distance);
  return static_cast<std::size_t>(
      std::clamp<std::ptrdiff_t>((above - distances_.begin()) - 1, 0, static_cast<std::ptrdiff_t>(last)));
}

ArcLengthTable::Location ArcLengthTable::Locate(float distance) const {
  if (samples_.size() < 2) {
    return {};
  }
  const std::size_t index = IntervalOf(distance);

  const Sample& start = samples_[index];
  const float t0 = start.t;
  const float t1 = EndParameter(index);
  const float d0 = distances_[index];
  const float span = distances_[index + 1] - d0;
  const CubicBezier& segment = segments_[start.segment];

  float t = t0;
  if (span > 0.0f) {
    t = t0 + (t1 - t0) * std::clamp((distance - d0) / span, 0.0f, 1.0f);
    // One Newton step on s(t) - distance; s'(t) = |B'(t)|. A vanished derivative keeps the linear guess.
    const float error = d0 + segment.ArcLengthShort(t0, t) - distance;
    const float speed = glm::length(segment.Derivative(t));
    if (speed > 1e-6f) {
      t = std::clamp(t - error / speed, t0, t1);
    }
  }
  return {start.segment, t, static_cast<std::uint32_t>(index)};
}

float ArcLengthTable::EndParameter(std::size_t index) const {
  // The next sample opens the next segment at t = 0; this interval runs to the end of its own segment.
  const Sample& end = samples_[index + 1];
  return end.segment == samples_[index].segment ? end.t : 1.0f;
}

float ArcLengthTable::DistanceAt(std::size_t index, float t) const {
  const Sample& start = samples_[index];
  return distances_[index] + segments_[start.segment].ArcLengthShort(start.t, t);
}

}  // namespace tr
