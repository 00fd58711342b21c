#include "platform/physics/CapsuleContacts.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace tr::bullet {
namespace {

constexpr int kClosestPointPasses = 8;      // alternating projections between the segment and the box
constexpr btScalar kSameSpot = 0.05f;       // segment parameters closer than this give one contact, not two
constexpr btScalar kMiddleCloser = 0.005f;  // units the middle contact must reach nearer than the ends

btVector3 Clamp(const btVector3& p, const btVector3& half) {
  return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                   std::clamp(p.z(), -half.z(), half.z()));
}

// The segment parameter (0..1) of the point of a->b nearest to `p`.
btScalar NearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  if (length2 <= SIMD_EPSILON) return 0.0f;
  return std::clamp((p - a).dot(ab) / length2, btScalar(0.0f), btScalar(1.0f));
}

struct Contact {
  btVector3 pointOnOther;  // in the other shape's local space
  btVector3 normal;        // from the other shape toward the capsule, local
  btScalar distance;       // between the surfaces; negative while they overlap
};

// One sphere of the capsule (centre `c`, radius `r`, in the box's space) against the box.
bool SphereAgainstBox(const btVector3& c, btScalar r, const btVector3& half, btScalar reach, Contact& out) {
  const btVector3 q = Clamp(c, half);
  const btVector3 gap = c - q;
  const btScalar d2 = gap.length2();
  if (d2 > SIMD_EPSILON * SIMD_EPSILON) {
    const btScalar d = std::sqrt(d2);
    if (d - r > reach) return false;
    out = {q, gap / d, d - r};
    return true;
  }
  // The centre is inside: leave through the nearest face.
  int axis = 0;
  btScalar least = half[0] - std::fabs(c[0]);
  for (int i = 1; i < 3; ++i) {
    const btScalar depth = half[i] - std::fabs(c[i]);
    if (depth < least) {
      least = depth;
      axis = i;
    }
  }
  btVector3 normal(0.0f, 0.0f, 0.0f);
  normal[axis] = c[axis] < 0.0f ? -1.0f : 1.0f;
  btVector3 onFace = c;
  onFace[axis] = normal[axis] * half[axis];
  out = {onFace, normal, -(least + r)};
  return true;
}

class CapsuleContacts final : public btActivatingCollisionAlgorithm {
 public:
  CapsuleContacts(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                  const btCollisionObjectWrapper* body1, bool capsuleSecond)
      : btActivatingCollisionAlgorithm(info, body0, body1), capsuleSecond_(capsuleSecond) {}

  ~CapsuleContacts() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& /*info*/, btManifoldResult* result) override {
    const btCollisionObjectWrapper* capsuleWrap = capsuleSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* otherWrap = capsuleSecond_ ? body0 : body1;
    if (!manifold_)
      manifold_ = m_dispatcher->getNewManifold(capsuleWrap->getCollisionObject(), otherWrap->getCollisionObject());
    result->setPersistentManifold(manifold_);

    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const btTransform& capsuleXf = capsuleWrap->getWorldTransform();
    const btTransform& otherXf = otherWrap->getWorldTransform();
    const btScalar radius = capsule->getRadius();
    btVector3 half(0.0f, 0.0f, 0.0f);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    // The segment in the other shape's space.
    const btTransform toOther = otherXf.inverseTimes(capsuleXf);
    const btVector3 a = toOther(-half);
    const btVector3 b = toOther(half);
    const btScalar reach = manifold_->getContactBreakingThreshold();

    const int type = otherWrap->getCollisionShape()->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE) {
      const auto* box = static_cast<const btBoxShape*>(otherWrap->getCollisionShape());
      AgainstBox(a, b, radius, box->getHalfExtentsWithMargin(), reach, otherXf, result);
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
      const auto* sphere = static_cast<const btSphereShape*>(otherWrap->getCollisionShape());
      AgainstSphere(a, b, radius, sphere->getRadius(), reach, otherXf, result);
    }
    result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject* /*a*/, btCollisionObject* /*b*/, const btDispatcherInfo& /*info*/,
                                 btManifoldResult* /*result*/) override {
    return 1.0f;  // discrete collision only
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  static void Add(const Contact& c, const btTransform& otherXf, btManifoldResult* result) {
    result->addContactPoint(otherXf.getBasis() * c.normal, otherXf(c.pointOnOther), c.distance);
  }

  // The two end spheres, and the segment's point nearest the box when that lies between them (a limb
  // lying across an edge, or through a thin box).
  static void AgainstBox(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half, btScalar reach,
                         const btTransform& otherXf, btManifoldResult* result) {
    // Bounds that overlap while the shapes stay apart (a limb beside its body, over the road) are most
    // calls: the ball around the whole capsule says so before any closest point is looked for.
    const btVector3 middle = (a + b) * 0.5f;
    const btScalar around = (b - a).length() * 0.5f + radius + reach;
    if ((middle - Clamp(middle, half)).length2() > around * around) return;
    btScalar t = 0.5f;
    for (int pass = 0; pass < kClosestPointPasses; ++pass) {
      const btScalar next = NearestOnSegment(a, b, Clamp(a.lerp(b, t), half));
      if (std::fabs(next - t) < 1e-4f) break;
      t = next;
    }
    Contact c{};
    btScalar nearestEnd = BT_LARGE_FLOAT;
    if (SphereAgainstBox(a, radius, half, reach, c)) {
      Add(c, otherXf, result);
      nearestEnd = c.distance;
    }
    if (SphereAgainstBox(b, radius, half, reach, c)) {
      Add(c, otherXf, result);
      nearestEnd = std::min(nearestEnd, c.distance);
    }
    // A limb lying flat on a face rests on its two ends; the point between adds a contact only where it
    // reaches nearer than both (across an edge, through a thin box).
    if (t > kSameSpot && t < 1.0f - kSameSpot && SphereAgainstBox(a.lerp(b, t), radius, half, reach, c) &&
        c.distance < nearestEnd - kMiddleCloser) {
      Add(c, otherXf, result);
    }
  }

  static void AgainstSphere(const btVector3& a, const btVector3& b, btScalar radius, btScalar sphereRadius,
                            btScalar reach, const btTransform& otherXf, btManifoldResult* result) {
    const btVector3 centre(0.0f, 0.0f, 0.0f);
    const btVector3 p = a.lerp(b, NearestOnSegment(a, b, centre));
    const btScalar d = p.length();
    const btScalar distance = d - radius - sphereRadius;
    if (distance > reach) return;
    const btVector3 normal = d > SIMD_EPSILON ? p / d : btVector3(0.0f, 1.0f, 0.0f);
    Add({normal * sphereRadius, normal, distance}, otherXf, result);
  }

  btPersistentManifold* manifold_ = nullptr;
  bool capsuleSecond_;
};

}  // namespace

btCollisionAlgorithm* CapsuleContactsCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                          const btCollisionObjectWrapper* body0,
                                                                          const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleContacts));
  return new (memory) CapsuleContacts(info, body0, body1, m_swapped);
}

}  // namespace tr::bullet
