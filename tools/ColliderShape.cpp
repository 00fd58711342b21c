/*
 * Reduces a box, sphere or capsule collider to a plain shape and answers three questions about it:
 * whether a point is inside, whether a segment touches it and what outline it has from above.
 * Points are brought into the collider's local space, so the sizes stay as the collider gives them
 * and the matrix alone carries position, rotation and scale. That matrix is read once, when the
 * shape is made, so the shape does not follow a collider that moves later. The path test walks a
 * path in short pieces and hands each to the segment test.
 */
#include "tools/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Collider.h"

namespace tr {

namespace {

constexpr float kPathStep = 0.1f;  // units between the points at which a path is tested
// One corner every 15 degrees. The corners lie on the circle, so the outline's edges run just
// inside it, by under 1% of the radius.
constexpr int kCircleSides = 24;

// The matrix must have an inverse, so no axis may be scaled to zero.
glm::vec3 ToLocal(const glm::mat4& toWorld, const glm::vec3& p) {
  return glm::vec3(glm::inverse(toWorld) * glm::vec4(p, 1.0f));
}

// Distance from p to the segment a-b.
float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point on the segment: for a = (0,-1,0), b = (0,1,0), p = (0,3,0)
  // it turns 8/4 = 2 into 1, and the distance is 2. A segment of zero length is treated as the
  // point a.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Builds the lower side from left to right, then the upper side back. Points that make no left
// turn are dropped, so duplicates and points along an edge vanish and the corners come out
// counter-clockwise.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  if (points.size() < 3) return points;
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Starts at the second-last point, since the last already ends the lower side; the limit k + 1
  // keeps the upper side from removing lower corners.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point, so the last entry repeats the first and is cut.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

std::optional<ColliderShape> ColliderShape::Of(const Collider& collider) {
  ColliderShape s;
  s.toWorld = collider.object().transform().localToWorld();
  s.center = collider.center;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    s.kind = Kind::Box;
    s.halfSize = box->size * 0.5f;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    s.kind = Kind::Sphere;
    s.radius = sphere->radius;
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    s.kind = Kind::Capsule;
    s.radius = capsule->radius;
    // A capsule lower than its own two caps becomes a ball: height 1 with radius 0.8 gives half
    // height 0.8 and a core segment of length 0.
    s.halfHeight = std::max(capsule->height * 0.5f, capsule->radius);
  } else {
    return std::nullopt;
  }
  return s;
}

bool ColliderShape::Contains(const glm::vec3& worldPoint) const {
  const glm::vec3 p = ToLocal(toWorld, worldPoint) - center;
  switch (kind) {
    case Kind::Box: return std::abs(p.x) <= halfSize.x && std::abs(p.y) <= halfSize.y && std::abs(p.z) <= halfSize.z;
    case Kind::Sphere: return glm::length(p) <= radius;
    case Kind::Capsule: {
      const float reach = halfHeight - radius;
      return SegmentDistance(p, glm::vec3(0.0f, -reach, 0.0f), glm::vec3(0.0f, reach, 0.0f)) <= radius;
    }
  }
  return false;
}

bool ColliderShape::Touches(const glm::vec3& a, const glm::vec3& b) const {
  if (kind != Kind::Box) {
    const float length = glm::length(b - a);
    // Round shapes are sampled along the segment: length 1 and radius 0.5 give 8 steps, so 9
    // points. The small term avoids dividing by a zero radius, and the minimum of 1 covers a equal
    // to b.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (radius * 0.25f + 1e-4f))));
    for (int i = 0; i <= steps; ++i) {
      if (Contains(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return true;
    }
    return false;
  }
  // Slab test in the box's own space.
  const glm::vec3 la = ToLocal(toWorld, a) - center;
  const glm::vec3 d = ToLocal(toWorld, b) - center - la;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // The segment runs parallel to this pair of faces, so dividing by d is avoided: it either
    // misses outright or this axis sets no limit.
    if (std::abs(d[i]) < 1e-8f) {
      if (std::abs(la[i]) > halfSize[i]) return false;
      continue;
    }
    // With half size 1, start -3 and d = 4, the faces are crossed at 0.5 and 1. The segment hits
    // if the spans of the three axes share some part of 0 to 1.
    float t0 = (-halfSize[i] - la[i]) / d[i];
    float t1 = (halfSize[i] - la[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

std::vector<glm::vec2> ColliderShape::TopOutline() const {
  std::vector<glm::vec3> local;
  if (kind == Kind::Box) {
    for (int i = 0; i < 8; ++i) {
      // The three bits of i pick the signs: i = 5 is the corner +x, -y, +z.
      local.push_back(center + glm::vec3((i & 1) ? halfSize.x : -halfSize.x, (i & 2) ? halfSize.y : -halfSize.y,
                                         (i & 4) ? halfSize.z : -halfSize.z));
    }
  } else {
    const float reach = kind == Kind::Capsule ? halfHeight - radius : 0.0f;
    for (int i = 0; i < kCircleSides; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kCircleSides);
      for (float y : {-reach, reach})
        local.push_back(center + glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius));
      // The capsule's long axis may lie flat: its ends count too.
      if (kind == Kind::Capsule) {
        for (float y : {-halfHeight, halfHeight}) local.push_back(center + glm::vec3(0.0f, y, 0.0f));
      }
    }
  }
  std::vector<glm::vec2> top;
  for (const glm::vec3& p : local) {
    const glm::vec3 w = glm::vec3(toWorld * glm::vec4(p, 1.0f));
    // Height is dropped, so the second coordinate of the outline is world z.
    top.emplace_back(w.x, w.z);
  }
  return ConvexHull(std::move(top));
}

bool PathPassesThrough(const Path& path, const ColliderShape& shape) {
  const float length = path.length();
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0.0f)) return false;
  glm::vec3 previous = path.PointAtDistance(0.0f, EndOfPath::Stop);
  for (float d = kPathStep;; d += kPathStep) {
    // The last piece is cut to the path's end: length 0.25 is tested at 0.1, 0.2 and 0.25. Each
    // piece starts where the previous one stopped, so no gap is left between them.
    const float at = std::min(d, length);
    const glm::vec3 p = path.PointAtDistance(at, EndOfPath::Stop);
    if (shape.Touches(previous, p)) return true;
    if (at >= length) return false;
    previous = p;
  }
}

}  // namespace tr
