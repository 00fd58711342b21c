// ShapeDistance: 2D signed-distance primitives for drawing icons procedurally (negative inside, in the
// shape's own units). Shared by the renderer's built-in sprites and the interface's shape sprites.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <span>

namespace tr::shape {

inline float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// A box of half size `halfSize` with corners rounded by `radius`.
inline float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius = 0.0f) {
  const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Unsigned distance to the segment a-b.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// Exact distance to a simple polygon (winding-number sign).
inline float Polygon(glm::vec2 p, std::span<const glm::vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float from, float cut) { return std::max(from, -cut); }

}  // namespace tr::shape
