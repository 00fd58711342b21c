// PhysicsWorld's ray casts: the closest hit on the masked layers, trigger volumes included.
#include <cmath>

#include <glm/geometric.hpp>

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
  impl_->world.rayTest(bullet::ToBt(origin), bullet::ToBt(end), callback);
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
