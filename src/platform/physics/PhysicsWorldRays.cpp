// PhysicsWorld's ray casts: the closest hit on the masked layers, trigger volumes included.
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"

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
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  btVector3 normal{0.0f, 0.0f, 0.0f};

 private:
  std::uint32_t layerMask_;
};

// Up to this many colliders on the masked layers, a ray tests each of them (bounds first) rather than walk
// the broadphase tree: look-ahead rays ask for the hazards alone, a handful among a whole course.
constexpr std::size_t kDirectRayLimit = 48;

using LayerMembers = std::array<std::vector<std::uint32_t>, kPhysicsLayerCount>;

void CastAgainstMembers(const LayerMembers& members, const std::vector<bullet::ColliderSlot>& colliders,
                        std::uint32_t layerMask, const btVector3& from, const btVector3& to,
                        ClosestOnLayers& callback) {
  const btVector3 delta = to - from;
  // As Bullet's own ray test: the reciprocal direction, with a huge value for a zero component.
  const btVector3 inverse(delta.x() == 0.0f ? BT_LARGE_FLOAT : 1.0f / delta.x(),
                          delta.y() == 0.0f ? BT_LARGE_FLOAT : 1.0f / delta.y(),
                          delta.z() == 0.0f ? BT_LARGE_FLOAT : 1.0f / delta.z());
  const unsigned int signs[3] = {inverse.x() < 0.0f, inverse.y() < 0.0f, inverse.z() < 0.0f};
  const btTransform rayFrom(btQuaternion::getIdentity(), from);
  const btTransform rayTo(btQuaternion::getIdentity(), to);
  // Look-ahead rays are short: most colliders are ruled out by the ray's own bounds, before the slab test.
  btVector3 rayMin = from;
  btVector3 rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
    const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
    for (const std::uint32_t index : members[layer]) {
      const btCollisionObject* object = colliders[index].object.get();
      const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      if (!TestAabbAgainstAabb2(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
      btScalar entry = 0.0f;
      if (!btRayAabb2(from, inverse, signs, bounds, entry, 0.0f, callback.m_closestHitFraction)) continue;
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(object),
                                      object->getCollisionShape(), object->getWorldTransform(), callback);
    }
  }
}

}  // namespace

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
  const float length = std::sqrt(glm::dot(direction, direction));
  if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance) || layerMask == 0 ||
      !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    return std::nullopt;
  }
  const glm::vec3 end = origin + direction * (maxDistance / length);
  ClosestOnLayers callback(layerMask);
  const btVector3 from = bullet::ToBt(origin);
  const btVector3 to = bullet::ToBt(end);
  std::size_t candidates = 0;
  for (std::uint32_t bits = layerMask; bits != 0 && candidates <= kDirectRayLimit; bits &= bits - 1) {
    candidates += impl_->layerMembers[static_cast<std::size_t>(std::countr_zero(bits))].size();
  }
  if (candidates <= kDirectRayLimit) {
    CastAgainstMembers(impl_->layerMembers, impl_->colliders, layerMask, from, to, callback);
  } else {
    impl_->world.rayTest(from, to, callback);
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
