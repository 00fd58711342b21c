#include "platform/path/RotationFrames.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace tr {
namespace {

constexpr float kDegenerateSquared = 1e-12f;  // squared length below which a direction is undefined

// Removes the part of v along unit axis n and normalises; falls back to `fallback` when nothing is left.
glm::vec3 Perpendicular(glm::vec3 v, glm::vec3 n, glm::vec3 fallback) {
  const glm::vec3 rest = v - n * glm::dot(v, n);
  const float lengthSquared = glm::dot(rest, rest);
  return lengthSquared > kDegenerateSquared ? rest / std::sqrt(lengthSquared) : fallback;
}

glm::vec3 StartUp(glm::vec3 tangent) {
  const glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
  if (std::abs(glm::dot(tangent, worldUp)) < 0.999f) {
    return Perpendicular(worldUp, tangent, worldUp);
  }
  // Starting straight up or down: take the world axis least along the tangent (here X or Z).
  const glm::vec3 axis =
      std::abs(tangent.x) < std::abs(tangent.z) ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
  return Perpendicular(axis, tangent, axis);
}

glm::vec3 Reflect(glm::vec3 v, glm::vec3 normal, float normalSquared) {
  return v - normal * (2.0f * glm::dot(normal, v) / normalSquared);
}

// Double reflection: carries `up` from (fromPoint, fromTangent) to (toPoint, toTangent) with the least twist.
glm::vec3 Transport(glm::vec3 up, glm::vec3 fromPoint, glm::vec3 fromTangent, glm::vec3 toPoint, glm::vec3 toTangent) {
  // With no step between the points (a corner where two segments meet at one point) the first mirror is
  // the plane across the tangent itself, the limit of a vanishing step; the pair is then the least rotation
  // from one tangent to the other. A single mirror would flip the up vector's in-plane part.
  glm::vec3 step = toPoint - fromPoint;
  float stepSquared = glm::dot(step, step);
  if (stepSquared <= kDegenerateSquared) {
    step = fromTangent;
    stepSquared = 1.0f;
  }
  glm::vec3 reflectedUp = Reflect(up, step, stepSquared);
  const glm::vec3 reflectedTangent = Reflect(fromTangent, step, stepSquared);
  const glm::vec3 fix = toTangent - reflectedTangent;
  const float fixSquared = glm::dot(fix, fix);
  if (fixSquared > kDegenerateSquared) {
    reflectedUp = Reflect(reflectedUp, fix, fixSquared);
  }
  return Perpendicular(reflectedUp, toTangent, StartUp(toTangent));
}

// Rodrigues: v turned by `angle` radians about unit `axis`, counter-clockwise looking down the axis.
glm::vec3 Rotate(glm::vec3 v, glm::vec3 axis, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return v * c + glm::cross(axis, v) * s + axis * (glm::dot(axis, v) * (1.0f - c));
}

}  // namespace

void RotationFrames::Clear() {
  frames_.clear();
  twistPerUnit_ = 0.0f;
}

void RotationFrames::Build(const ArcLengthTable& table, bool closed) {
  Clear();
  const std::size_t intervals = table.IntervalCount();
  if (intervals == 0) {
    return;
  }
  const std::span<const CubicBezier> segments = table.segments();
  frames_.resize(intervals + 1);
  for (std::size_t i = 0; i <= intervals; ++i) {
    const ArcLengthTable::Interval interval = table.IntervalAt(i < intervals ? i : intervals - 1);
    const float t = i < intervals ? interval.t0 : interval.t1;
    frames_[i].tangent = segments[interval.segment].Tangent(t);
  }

  frames_[0].up = StartUp(frames_[0].tangent);
  for (std::size_t i = 1; i <= intervals; ++i) {
    const ArcLengthTable::Interval interval = table.IntervalAt(i - 1);
    frames_[i].up =
        Transport(frames_[i - 1].up, interval.point0, frames_[i - 1].tangent, interval.point1, frames_[i].tangent);
  }

  const float length = table.Length();
  if (!closed || !(length > 0.0f)) {
    return;
  }
  // Back at the start the transported up is off by some angle about the tangent; turn every sample by its
  // share of that angle so that the end frame meets the start frame.
  const Frame& first = frames_.front();
  const glm::vec3 seam{0.0f};  // start and end are one point; only the tangents may differ (a corner)
  const glm::vec3 endUp = Transport(frames_.back().up, seam, frames_.back().tangent, seam, first.tangent);
  const float closing = std::atan2(glm::dot(glm::cross(endUp, first.up), first.tangent), glm::dot(endUp, first.up));
  twistPerUnit_ = closing / length;
  for (std::size_t i = 0; i <= intervals; ++i) {
    const float distance = table.IntervalAt(i < intervals ? i : intervals - 1).distance0;
    const float along = i < intervals ? distance : length;
    frames_[i].up = Rotate(frames_[i].up, frames_[i].tangent, twistPerUnit_ * along);
  }
}

glm::vec3 RotationFrames::UpAt(const ArcLengthTable& table, std::size_t interval, float distance, glm::vec3 point,
                               glm::vec3 tangent) const {
  if (frames_.empty()) {
    return StartUp(tangent);
  }
  const ArcLengthTable::Interval piece = table.IntervalAt(interval);
  const Frame& from = frames_[interval];
  glm::vec3 up = Transport(from.up, piece.point0, from.tangent, point, tangent);
  if (twistPerUnit_ != 0.0f) {
    up = Rotate(up, tangent, twistPerUnit_ * (distance - piece.distance0));
  }
  return up;
}

}  // namespace tr
