// A lane of the game: a chain of cubic Bezier segments, measured by arc length. Answers point, direction
// and rotation at a distance, closest distance to a position, and length. Pure math: no scene, no events.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/path/ArcLengthTable.h"
#include "platform/path/ClosestPointSearch.h"
#include "platform/path/EndOfPath.h"
#include "platform/path/RotationFrames.h"

namespace tr {

// Why a path's shape was refused. The caller adds the file and field it came from.
struct PathError {
  std::string message;
};

class BezierPath {
 public:
  // Handle tension of SetAnchors when the data gives none (Catmull-Rom on evenly spaced anchors).
  static constexpr float kDefaultTension = 0.5f;
  // Control points whose heights all lie within this of the first one make a flat path, units.
  static constexpr float kFlatEpsilon = 1e-4f;

  // An empty path: a single point at the origin, length 0, version 0.
  BezierPath() = default;

  // Sets the shape from control points anchor, handle, handle, anchor, ...: 3n + 1 points when open,
  // 3n when closed (the last handle leads back to the first anchor). Needs at least two anchors and
  // finite coordinates. On error nothing changes.
  [[nodiscard]] std::optional<PathError> SetControlPoints(std::span<const glm::vec3> points, bool closed);

  // Sets the shape from anchors alone, with smooth handles (see ControlPointsFromAnchors): 0 gives
  // straight segments, kDefaultTension Catmull-Rom-like curves. Needs at least two anchors, finite
  // coordinates and a finite tension >= 0. On error nothing changes.
  [[nodiscard]] std::optional<PathError> SetAnchors(std::span<const glm::vec3> anchors, bool closed,
                                                    float tension = kDefaultTension);

  // Changes whenever the shape does (a set with the same points and closure leaves it). Watchers compare it.
  std::uint64_t Version() const { return version_; }
  std::span<const glm::vec3> ControlPoints() const { return controlPoints_; }
  bool closed() const { return closed_; }
  // True when every control point lies at one height (within kFlatEpsilon): rotations then keep world up.
  bool flat() const { return flat_; }

  // Length of the whole path, units.
  float Length() const { return table_.Length(); }

  // Point at `distance` units from the start; distances outside [0, Length()] follow `end`.
  // O(log samples), no allocation; within 0.001 units of the exact arc-length point.
  glm::vec3 PointAtDistance(float distance, EndOfPath end) const;

  // Unit tangent at `distance`, pointing toward growing distance (it does not flip on the way back of
  // Reverse; the caller knows which way it travels).
  glm::vec3 DirectionAtDistance(float distance, EndOfPath end) const;

  // Rotation at `distance` whose local +Z is the tangent. On a flat path local +Y is world up (the tangent
  // is taken level). Otherwise +Y follows a rotation-minimising frame that starts as world up at the start,
  // so banking follows the turns of the curve without spinning about it.
  glm::quat RotationAtDistance(float distance, EndOfPath end) const;

  // Distance along the path, in [0, Length()], of the curve point nearest `position` (0 for a position
  // that is not finite). Cost: see ClosestPointSearch::Find (a few microseconds near a 1000-unit path);
  // no allocation. Meant for occasional use (a path that changed shape), not every physics step.
  float ClosestDistanceTo(glm::vec3 position) const;

 private:
  void Rebuild(std::vector<glm::vec3> points, bool closed);

  std::vector<glm::vec3> controlPoints_;
  bool closed_ = false;
  bool flat_ = true;
  std::uint64_t version_ = 0;
  ArcLengthTable table_;
  RotationFrames frames_;  // empty on flat paths
  ClosestPointSearch closest_;
};

}  // namespace tr
