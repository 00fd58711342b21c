/*
 * Checks the points or anchors of a path, rebuilds the derived tables from them and answers
 * queries. Both setters finish their checks before calling Rebuild, so a refused shape leaves the
 * path as it was. Rebuild fills the arc-length table first, because the rotation frames and the
 * search boxes are made from it. A query by distance wraps it by the end rule, has the table turn
 * it into a segment and parameter, and evaluates the curve there.
 */
#include "platform/path/BezierPath.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/path/AnchorHandles.h"

namespace tr {
namespace {

std::optional<PathError> CheckFinite(std::span<const glm::vec3> points, const char* what) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return PathError{std::string(what) + " " + std::to_string(i) + " has a coordinate that is not a finite number"};
    }
  }
  return std::nullopt;
}

// Forward = local +Z, up = local +Y, right = local +X = up x forward. Expects unit, perpendicular vectors.
glm::quat RotationFromBasis(glm::vec3 forward, glm::vec3 up) {
  // With forward +Z and up +Y this gives right +X and the identity rotation. Up is computed again
  // from forward and right, so the three columns stay perpendicular even if the given up was
  // slightly off.
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

}  // namespace

std::optional<PathError> BezierPath::SetControlPoints(std::span<const glm::vec3> points, bool closed) {
  const std::size_t count = points.size();
  const bool countFits = closed ? count % 3 == 0 : count % 3 == 1;
  // Seven open points fit, 7 % 3 = 1, and hold (7 + 2) / 3 = 3 anchors; zero closed points pass
  // the remainder test and are refused by the anchor count.
  const std::size_t anchors = closed ? count / 3 : (count + 2) / 3;
  if (!countFits || anchors < 2) {
    const char* layout = closed ? "a closed path takes 3n control points (anchor, handle, handle, ...), n >= 2"
                                : "an open path takes 3n + 1 control points (anchor, handle, handle, anchor, "
                                  "...), n >= 1";
    return PathError{std::string(layout) + "; got " + std::to_string(count) +
                     (anchors < 2 && countFits ? ", fewer than two anchors" : "")};
  }
  if (auto error = CheckFinite(points, "control point")) {
    return error;
  }
  Rebuild(std::vector<glm::vec3>(points.begin(), points.end()), closed);
  return std::nullopt;
}

std::optional<PathError> BezierPath::SetAnchors(std::span<const glm::vec3> anchors, bool closed, float tension) {
  if (anchors.size() < 2) {
    return PathError{"a path needs at least two anchors; got " + std::to_string(anchors.size())};
  }
  // NaN < 0 is false, so the sign test alone would let NaN through.
  if (!std::isfinite(tension) || tension < 0.0f) {
    return PathError{"tension must be a finite number >= 0 (0 = straight segments, 0.5 = smooth); got " +
                     std::to_string(tension)};
  }
  if (auto error = CheckFinite(anchors, "anchor")) {
    return error;
  }
  Rebuild(ControlPointsFromAnchors(anchors, closed, tension), closed);
  return std::nullopt;
}

void BezierPath::Rebuild(std::vector<glm::vec3> points, bool closed) {
  if (closed == closed_ && points == controlPoints_) {
    return;
  }
  controlPoints_ = std::move(points);
  closed_ = closed;
  ++version_;

  // The setters let through at least two anchors, so count is 4 or more here and count - 1 cannot
  // wrap around.
  const std::size_t count = controlPoints_.size();
  const std::size_t segmentCount = closed_ ? count / 3 : (count - 1) / 3;
  std::vector<CubicBezier> segments;
  segments.reserve(segmentCount);
  for (std::size_t k = 0; k < segmentCount; ++k) {
    const std::size_t i = 3 * k;
    // On a closed path the last segment has i + 3 == count, which the remainder turns into 0, the
    // first anchor; on an open path i + 3 stays below count.
    segments.push_back(
        {controlPoints_[i], controlPoints_[i + 1], controlPoints_[i + 2], controlPoints_[(i + 3) % count]});
  }

  flat_ = true;
  for (const glm::vec3& p : controlPoints_) {
    // Compared with the first point and not the previous one, so a long climb in tiny steps does
    // not count as flat.
    flat_ = flat_ && std::abs(p.y - controlPoints_.front().y) <= kFlatEpsilon;
  }

  table_.Build(std::move(segments));
  if (flat_) {
    frames_.Clear();
  } else {
    frames_.Build(table_, closed_);
  }
  closest_.Build(table_);
}

glm::vec3 BezierPath::PointAtDistance(float distance, EndOfPath end) const {
  if (table_.IntervalCount() == 0) {
    return glm::vec3(0.0f);
  }
  const ArcLengthTable::Location at = table_.Locate(WrapPathDistance(distance, Length(), end));
  return table_.segments()[at.segment].Point(at.t);
}

glm::vec3 BezierPath::DirectionAtDistance(float distance, EndOfPath end) const {
  if (table_.IntervalCount() == 0) {
    return {0.0f, 0.0f, 1.0f};
  }
  const ArcLengthTable::Location at = table_.Locate(WrapPathDistance(distance, Length(), end));
  return table_.segments()[at.segment].Tangent(at.t);
}

glm::quat BezierPath::RotationAtDistance(float distance, EndOfPath end) const {
  if (table_.IntervalCount() == 0) {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const float wrapped = WrapPathDistance(distance, Length(), end);
  const ArcLengthTable::Location at = table_.Locate(wrapped);
  const CubicBezier& segment = table_.segments()[at.segment];
  const glm::vec3 tangent = segment.Tangent(at.t);
  if (flat_) {
    // The tangent's height change on a flat path is rounding; dropping it keeps up exactly world up.
    const glm::vec3 level(tangent.x, 0.0f, tangent.z);
    const float levelLength = glm::length(level);
    // A tangent without a horizontal part gives no heading, so +Z stands in and a division by zero
    // is avoided.
    const glm::vec3 forward = levelLength > 1e-6f ? level / levelLength : glm::vec3(0.0f, 0.0f, 1.0f);
    return RotationFromBasis(forward, glm::vec3(0.0f, 1.0f, 0.0f));
  }
  // UpAt gets the wrapped distance, the one at.interval was found for; the raw one could lie in
  // another interval.
  const glm::vec3 up = frames_.UpAt(table_, at.interval, wrapped, segment.Point(at.t), tangent);
  return RotationFromBasis(tangent, up);
}

float BezierPath::ClosestDistanceTo(glm::vec3 position) const {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    return 0.0f;
  }
  return closest_.Find(table_, position);
}

}  // namespace tr
