#include "platform/physics/RayShapes.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace tr::bullet {
namespace {

// Below this a direction component counts as parallel to a face pair (units per segment).
constexpr float kParallel = 1e-12f;

// Slab test in the box's frame: the latest entry over the three face pairs, if before the earliest exit.
RayShapeResult RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxFraction, float& fraction,
                      btVector3& normal) {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float h = half[axis];
    if (std::fabs(d[axis]) < kParallel) {
      if (std::fabs(o[axis]) > h) return RayShapeResult::Miss;
      continue;
    }
    const float inverse = 1.0f / d[axis];
    float near = (-h - o[axis]) * inverse;
    float far = (h - o[axis]) * inverse;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
    if (enter > exit) return RayShapeResult::Miss;
  }
  // Starting inside (or with no face crossed at all, a point inside) is no hit.
  if (enterAxis < 0 || enter < 0.0f || enter > maxFraction) return RayShapeResult::Miss;
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return RayShapeResult::Hit;
}

// The first t ≥ 0 at which o + t·d reaches distance r from `centre`; the caller has made sure the start
// lies outside.
bool RaySphere(const btVector3& centre, float r, const btVector3& o, const btVector3& d, float& t) {
  const btVector3 m = o - centre;
  const float a = d.dot(d);
  const float b = m.dot(d);
  const float c = m.dot(m) - r * r;
  if (b > 0.0f || a <= 0.0f) return false;  // heading away from it
  const float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0.0f;
}

// A capsule along local Y: the straight part's side, then the two end balls; the first entry of the three.
RayShapeResult RayCapsule(float r, float halfStraight, const btVector3& o, const btVector3& d, float maxFraction,
                          float& fraction, btVector3& normal) {
  // Inside: nearer than the radius to the segment between the ball centres.
  const float along = std::fmax(-halfStraight, std::fmin(halfStraight, o.y()));
  if ((o - btVector3(0, along, 0)).length2() < r * r) return RayShapeResult::Miss;

  float best = std::numeric_limits<float>::infinity();
  btVector3 bestNormal(0, 0, 0);
  const float a = d.x() * d.x() + d.z() * d.z();
  if (a > kParallel) {
    const float b = o.x() * d.x() + o.z() * d.z();
    const float c = o.x() * o.x() + o.z() * o.z() - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float y = o.y() + t * d.y();
      if (t >= 0.0f && std::fabs(y) <= halfStraight) {
        best = t;
        bestNormal = btVector3(o.x() + t * d.x(), 0, o.z() + t * d.z()) / r;
      }
    }
  }
  for (const float end : {-halfStraight, halfStraight}) {
    const btVector3 centre(0, end, 0);
    float t = 0.0f;
    if (RaySphere(centre, r, o, d, t) && t < best) {
      best = t;
      bestNormal = (o + d * t - centre) / r;
    }
  }
  if (!(best <= maxFraction)) return RayShapeResult::Miss;
  fraction = best;
  normal = bestNormal;
  return RayShapeResult::Hit;
}

}  // namespace

RayShapeResult RayAgainstShape(const btCollisionShape& shape, const btTransform& shapeWorld, const btVector3& from,
                               const btVector3& to, float maxFraction, RayShapeHit& hit) {
  const int type = shape.getShapeType();
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) {
    return RayShapeResult::OtherShape;
  }
  // Into the shape's frame: the rotation's transpose undoes it.
  const btMatrix3x3& basis = shapeWorld.getBasis();
  const btVector3 o = (from - shapeWorld.getOrigin()) * basis;
  const btVector3 d = (to - from) * basis;
  float fraction = 0.0f;
  btVector3 normal(0, 0, 0);
  RayShapeResult result = RayShapeResult::Miss;
  if (type == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    result = RayBox(box.getHalfExtentsWithMargin(), o, d, maxFraction, fraction, normal);
  } else if (type == SPHERE_SHAPE_PROXYTYPE) {
    const float r = static_cast<const btSphereShape&>(shape).getRadius();
    if (o.length2() >= r * r && RaySphere(btVector3(0, 0, 0), r, o, d, fraction) && fraction <= maxFraction) {
      normal = (o + d * fraction) / r;
      result = RayShapeResult::Hit;
    }
  } else {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    if (capsule.getUpAxis() != 1) return RayShapeResult::OtherShape;
    result = RayCapsule(capsule.getRadius(), capsule.getHalfHeight(), o, d, maxFraction, fraction, normal);
  }
  if (result != RayShapeResult::Hit) return result;
  hit.fraction = fraction;
  hit.normal = (basis * normal).normalized();
  return RayShapeResult::Hit;
}

}  // namespace tr::bullet
