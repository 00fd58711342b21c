// PhysicsWorld's ray casts: the closest hit on the masked layers, trigger volumes included.
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RayShapes.h"

namespace tr {
namespace {

// Keeps the closest hit whose collider's layer bit is in the mask. Bullet gives a proxy's layer bit as its
// group, so the test never leaves the broadphase.
class ClosestOnLayers final : public btCollisionWorld::RayResultCallback {
 public:
  explicit ClosestOnLayers(std::uint32_t layerMask) : layerMask_(layerMask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Take(*result.m_collisionObject, result.m_hitFraction,
         normalInWorldSpace ? result.m_hitNormalLocal
                            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
    return result.m_hitFraction;
  }

  void Take(const btCollisionObject& object, float fraction, const btVector3& hitNormal) {
    m_closestHitFraction = fraction;
    m_collisionObject = &object;
    normal = hitNormal;
  }

  btVector3 normal{0.0f, 0.0f, 0.0f};

 private:
  std::uint32_t layerMask_;
};

// What a slab test of boxes along the segment from → to needs, as Bullet's own ray test works it out: the
// reciprocal direction (a huge value for a zero component) and which way each axis runs.
struct RaySlabs {
  RaySlabs(const btVector3& from, const btVector3& to) {
    const btVector3 delta = to - from;
    for (int axis = 0; axis < 3; ++axis) {
      inverse[axis] = delta[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / delta[axis];
      signs[axis] = inverse[axis] < 0.0f ? 1u : 0u;
    }
  }
  btVector3 inverse;
  unsigned int signs[3];
};

// Tests one collider: in closed form for boxes, spheres and capsules, through Bullet for other shapes.
void TestObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                ClosestOnLayers& callback) {
  bullet::RayShapeHit hit;
  switch (bullet::RayAgainstShape(*object.getCollisionShape(), object.getWorldTransform(), from, to,
                                  callback.m_closestHitFraction, hit)) {
    case bullet::RayShapeResult::Miss: return;
    case bullet::RayShapeResult::Hit:
      // Bullet's rule: a hit replaces the closest so far only when strictly nearer.
      if (hit.fraction < callback.m_closestHitFraction) callback.Take(object, hit.fraction, hit.normal);
      return;
    case bullet::RayShapeResult::OtherShape: {
      const btTransform rayFrom(btMatrix3x3::getIdentity(), from);
      const btTransform rayTo(btMatrix3x3::getIdentity(), to);
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&object),
                                      object.getCollisionShape(), object.getWorldTransform(), callback);
      return;
    }
  }
}

// Walks Bullet's broadphase tree along the ray, testing what its boxes let through.
class BroadphaseWalk final : public btBroadphaseRayCallback {
 public:
  BroadphaseWalk(const btVector3& from, const btVector3& to, ClosestOnLayers& callback)
      : from_(from), to_(to), callback_(callback) {
    const RaySlabs slabs(from, to);
    m_rayDirectionInverse = slabs.inverse;
    for (int axis = 0; axis < 3; ++axis) m_signs[axis] = slabs.signs[axis];
    m_lambda_max = callback.m_closestHitFraction;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (callback_.m_closestHitFraction == 0.0f) return false;
    if (!callback_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    TestObject(*object, from_, to_, callback_);
    m_lambda_max = callback_.m_closestHitFraction;  // nothing farther can be closer
    return true;
  }

 private:
  btVector3 from_;
  btVector3 to_;
  ClosestOnLayers& callback_;
};

// Up to this many colliders on the masked layers, a ray tests each of them (bounds first) rather than walk
// the broadphase tree: look-ahead rays ask for the hazards alone, a handful among a whole course.
constexpr std::size_t kDirectRayLimit = 48;

using LayerMembers = std::array<std::vector<std::uint32_t>, kPhysicsLayerCount>;

// What the direct rays read of the world.
struct DirectRayWorld {
  const LayerMembers& members;
  const std::vector<bullet::ColliderSlot>& colliders;
  std::array<bullet::LayerBounds, kPhysicsLayerCount>& bounds;
  std::uint64_t version;

  const std::vector<bullet::MemberBounds>& BoundsOf(std::size_t layer) const {
    bullet::LayerBounds& cache = bounds[layer];
    if (cache.version != version) {
      cache.version = version;
      cache.members.clear();
      for (const std::uint32_t index : members[layer]) {
        const btBroadphaseProxy* proxy = colliders[index].object->getBroadphaseHandle();
        cache.members.push_back({proxy->m_aabbMin, proxy->m_aabbMax, index});
      }
    }
    return cache.members;
  }
};

// The bounds of the segment from → to.
void SegmentBounds(const btVector3& from, const btVector3& to, btVector3& low, btVector3& high) {
  low = from;
  high = from;
  low.setMin(to);
  high.setMax(to);
}

void CastAgainstMembers(const DirectRayWorld& w, std::uint32_t layerMask, const btVector3& from, const btVector3& to,
                        ClosestOnLayers& callback) {
  const RaySlabs slabs(from, to);
  // Look-ahead rays are short: most colliders are ruled out by the ray's own bounds, before the slab test.
  btVector3 rayMin;
  btVector3 rayMax;
  SegmentBounds(from, to, rayMin, rayMax);
  for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
    const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
    for (const bullet::MemberBounds& member : w.BoundsOf(layer)) {
      if (!TestAabbAgainstAabb2(rayMin, rayMax, member.min, member.max)) continue;
      btVector3 bounds[2] = {member.min, member.max};
      btScalar entry = 0.0f;
      if (!btRayAabb2(from, slabs.inverse, slabs.signs, bounds, entry, 0.0f, callback.m_closestHitFraction)) continue;
      TestObject(*w.colliders[member.index].object, from, to, callback);
    }
  }
}

// Where a ray ends; false for one that can meet nothing (no direction, no length, no finite origin).
bool RayEnd(glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3& end) {
  const float length = std::sqrt(glm::dot(direction, direction));
  if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    return false;
  }
  end = origin + direction * (maxDistance / length);
  return true;
}

std::size_t MembersOfLayers(const LayerMembers& members, std::uint32_t layerMask) {
  std::size_t candidates = 0;
  for (std::uint32_t bits = layerMask; bits != 0 && candidates <= kDirectRayLimit; bits &= bits - 1) {
    candidates += members[static_cast<std::size_t>(std::countr_zero(bits))].size();
  }
  return candidates;
}

}  // namespace

bool PhysicsWorld::RaysMayHit(std::span<const RaySegment> rays, std::uint32_t layerMask) const {
  if (layerMask == 0) return false;
  // A ray tests only the colliders whose bounds meet its own (CastAgainstMembers); the box around every
  // ray holds each ray's, so a collider outside it meets none of them.
  bool any = false;
  btVector3 low(0.0f, 0.0f, 0.0f);
  btVector3 high(0.0f, 0.0f, 0.0f);
  for (const RaySegment& ray : rays) {
    glm::vec3 end(0.0f);
    if (!RayEnd(ray.origin, ray.direction, ray.maxDistance, end)) continue;
    btVector3 rayMin;
    btVector3 rayMax;
    SegmentBounds(bullet::ToBt(ray.origin), bullet::ToBt(end), rayMin, rayMax);
    if (any) {
      low.setMin(rayMin);
      high.setMax(rayMax);
    } else {
      low = rayMin;
      high = rayMax;
      any = true;
    }
  }
  if (!any) return false;
  if (MembersOfLayers(impl_->layerMembers, layerMask) > kDirectRayLimit) return true;  // the tree walk decides
  const DirectRayWorld direct{impl_->layerMembers, impl_->colliders, impl_->layerBounds, impl_->boundsVersion};
  for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
    for (const bullet::MemberBounds& member : direct.BoundsOf(static_cast<std::size_t>(std::countr_zero(bits)))) {
      if (TestAabbAgainstAabb2(low, high, member.min, member.max)) return true;
    }
  }
  return false;
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
  glm::vec3 end(0.0f);
  if (layerMask == 0 || !RayEnd(origin, direction, maxDistance, end)) return std::nullopt;
  ClosestOnLayers callback(layerMask);
  const btVector3 from = bullet::ToBt(origin);
  const btVector3 to = bullet::ToBt(end);
  if (MembersOfLayers(impl_->layerMembers, layerMask) <= kDirectRayLimit) {
    const DirectRayWorld direct{impl_->layerMembers, impl_->colliders, impl_->layerBounds, impl_->boundsVersion};
    CastAgainstMembers(direct, layerMask, from, to, callback);
  } else {
    BroadphaseWalk walk(from, to, callback);
    impl_->broadphase.rayTest(from, to, walk);
  }
  if (!callback.hasHit()) return std::nullopt;

  const float fraction = callback.m_closestHitFraction;
  RayHit hit;
  hit.collider = bullet::IdOf(*callback.m_collisionObject);
  hit.userData = impl_->colliders[hit.collider.index].userData;
  hit.point = origin + (end - origin) * fraction;
  hit.normal = bullet::ToGlm(callback.normal.normalized());
  hit.distance = fraction * maxDistance;
  return hit;
}

}  // namespace tr
