/*
 * Computes one unit direction per anchor from its neighbours and places the handles along that
 * line, the outgoing one ahead and the incoming one behind. SafeNormalize returns a zero vector
 * for a length too small to divide by; the later steps rely on that zero, which stands for a
 * missing neighbour and reveals a reversal.
 */
#include "platform/path/AnchorHandles.h"

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

namespace tr {
namespace {

constexpr float kTinySquared = 1e-12f;  // squared length below which a direction is undefined

glm::vec3 SafeNormalize(glm::vec3 v) {
  const float lengthSquared = glm::dot(v, v);
  return lengthSquared > kTinySquared ? v / std::sqrt(lengthSquared) : glm::vec3(0.0f);
}

// A direction at right angles to `along`, horizontal when `along` is not vertical.
glm::vec3 Sideways(glm::vec3 along) {
  glm::vec3 side = SafeNormalize(glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f)));
  if (glm::dot(side, side) == 0.0f) {
    side = SafeNormalize(glm::cross(along, glm::vec3(1.0f, 0.0f, 0.0f)));
  }
  return side;
}

}  // namespace

std::vector<glm::vec3> ControlPointsFromAnchors(std::span<const glm::vec3> anchors, bool closed, float tension) {
  const std::size_t count = anchors.size();
  std::vector<glm::vec3> points;
  if (count == 0) {
    return points;
  }
  const float reach = tension * (2.0f / 3.0f);
  const std::size_t segments = closed ? count : count - 1;
  // Four anchors give 3 * 3 + 1 = 10 points when open and 3 * 4 = 12 when closed.
  points.resize(3 * segments + (closed ? 0 : 1));

  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec3 anchor = anchors[i];
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < count;
    const glm::vec3 toPrev = hasPrev ? anchors[(i + count - 1) % count] - anchor : glm::vec3(0.0f);
    const glm::vec3 toNext = hasNext ? anchors[(i + 1) % count] - anchor : glm::vec3(0.0f);

    // toPrev points backwards, so subtracting it adds the incoming direction; at an open end the
    // absent side is zero and the other one alone decides.
    glm::vec3 direction = SafeNormalize(SafeNormalize(toNext) - SafeNormalize(toPrev));
    if (hasPrev && hasNext && glm::dot(direction, direction) == 0.0f) {
      // The path doubles back on itself here (or both neighbours coincide with this anchor).
      direction = Sideways(SafeNormalize(toNext));
    }

    points[3 * i] = anchor;
    if (hasNext) {
      points[3 * i + 1] = anchor + direction * (reach * glm::length(toNext));
    }
    if (hasPrev) {
      // The first anchor of a closed path takes the last slot for its incoming handle, index 11 of
      // 12 with four anchors.
      const std::size_t inHandle = i == 0 ? points.size() - 1 : 3 * i - 1;
      points[inHandle] = anchor - direction * (reach * glm::length(toPrev));
    }
  }
  return points;
}

}  // namespace tr
