#include "track/SightBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace tr {

SightBox MakeSightBox(const glm::mat4& localToWorld, glm::vec3 offset, glm::vec3 size) {
  SightBox box;
  box.toWorld = localToWorld * glm::translate(glm::mat4(1.0f), offset);
  box.toLocal = glm::inverse(box.toWorld);
  box.size = size;
  return box;
}

bool SegmentCrossesBox(const SightBox& box, glm::vec3 from, glm::vec3 to, float padding) {
  // The slab test of the segment in the box's own space, with the box grown by the padding along each of
  // its axes (measured in world units).
  const glm::mat4& m = box.toWorld;
  const glm::vec3 a(box.toLocal * glm::vec4(from, 1.0f));
  const glm::vec3 b(box.toLocal * glm::vec4(to, 1.0f));
  const glm::vec3 d = b - a;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float scale = glm::length(glm::vec3(m[axis]));
    const float half = box.size[axis] * 0.5f + (scale > 1e-6f ? padding / scale : 0.0f);
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(a[axis]) > half) return false;
      continue;
    }
    float t0 = (-half - a[axis]) / d[axis];
    float t1 = (half - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

SightLines::SightLines(glm::vec3 eye, glm::vec3 first, glm::vec3 second)
    : from(eye),
      a(first),
      b(second),
      longest(std::sqrt(std::max(glm::dot(first - eye, first - eye), glm::dot(second - eye, second - eye)))),
      eyeExtent(std::abs(eye.x) + std::abs(eye.y) + std::abs(eye.z)) {}

bool SurelyClearOfBoth(const glm::mat4& localToWorld, glm::vec3 offset, glm::vec3 size, const SightLines& lines,
                       float padding) {
  // The box's half axes as they stand in the world, each grown by the padding: their lengths sum to at
  // most sqrt(3) times their root sum of squares, which bounds the distance of any corner from the centre.
  float squares = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const glm::vec3 column(localToWorld[axis]);
    const float scale2 = glm::dot(column, column);
    if (!(scale2 > 1e-6f)) return false;  // degenerate (or not a number)
    squares += scale2 * size[axis] * size[axis] * 0.25f;
  }
  const float radius = std::sqrt(3.0f * squares) + 3.0f * std::max(padding, 0.0f);
  const glm::vec3 centre(localToWorld * glm::vec4(offset, 1.0f));
  if (!std::isfinite(radius) || !std::isfinite(centre.x + centre.y + centre.z)) return false;
  // The exact test works in the box's space, where rounding is relative to the coordinates' size.
  const float magnitude = std::abs(centre.x) + std::abs(centre.y) + std::abs(centre.z) + lines.eyeExtent + radius;
  const float reach = radius * 1.001f + 0.01f + magnitude * 1e-4f;
  // Most boxes lie farther from the eye than either line reaches.
  const glm::vec3 fromEye = centre - lines.from;
  const float beyond = lines.longest + reach;
  const float eyeDistance2 = glm::dot(fromEye, fromEye);
  if (eyeDistance2 > beyond * beyond) return true;
  auto clear = [&](glm::vec3 to) {
    const glm::vec3 d = to - lines.from;
    const float length2 = glm::dot(d, d);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(fromEye, d) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 gap = centre - (lines.from + d * t);
    return glm::dot(gap, gap) > reach * reach;
  };
  return clear(lines.a) && clear(lines.b);
}

}  // namespace tr
