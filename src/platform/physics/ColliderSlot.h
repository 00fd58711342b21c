// One collider's Bullet objects and bookkeeping, and how they are built and switched between motion kinds.
// Internal to the physics library: the world owns the slots and adds or removes the objects from Bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/ColliderDesc.h"
#include "platform/physics/PhysicsTypes.h"

namespace tr::bullet {

// Bits kept in btCollisionObject::getUserIndex2(), so pair filters decide without leaving Bullet's objects.
// getUserIndex() holds the slot index and getUserIndex3() the generation.
inline constexpr int kTriggerBit = 1;
inline constexpr int kDynamicBit = 2;
inline constexpr int kMovedBit = 4;  // posed, moved or re-filed since the last step ended

// MovePosition / MoveRotation requests waiting for the next step.
struct PendingMove {
  bool hasPosition = false;
  bool hasRotation = false;
  glm::vec3 position{0.0f};                         // target owner position, units
  glm::quat rotation = glm::identity<glm::quat>();  // target owner rotation
};

struct ColliderSlot {
  std::uint32_t generation = 0;  // of the live collider, or of the last one while the slot is free
  bool alive = false;
  bool enabled = true;      // false: kept, but out of the Bullet world
  bool moveQueued = false;  // the slot index sits in the world's pending-move list
  bool isTrigger = false;
  MotionKind motion = MotionKind::Static;
  bool useGravity = true;
  int layer = 0;
  std::uint64_t userData = 0;
  float mass = 1.0f;       // kg, used whenever the body is dynamic
  glm::vec3 center{0.0f};  // shape centre in the owner's local space, units
  PendingMove move;
  std::uint32_t layerPlace = 0;       // index in the world's list of its layer's members while in Bullet's world
  std::vector<std::uint32_t> joints;  // indices of the live joints attached to this collider

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* body = nullptr;  // `object` as a rigid body; null for static colliders

  ColliderId Id(std::uint32_t index) const { return ColliderId{index, generation}; }
};

// Builds the shape and object for a checked desc into `slot` (which keeps its generation).
void BuildCollider(ColliderSlot& slot, const ColliderDesc& desc, std::uint32_t index, glm::vec3 gravity);

// Reconfigures a body (not a static collider) as kinematic or dynamic and applies its gravity setting.
// The caller removes the body from the world before and adds it back after, so Bullet re-files it.
void ConfigureMotion(ColliderSlot& slot, MotionKind motion, glm::vec3 gravity);

// Turns gravity on or off for a body; takes effect whenever the body is dynamic.
void ConfigureGravity(ColliderSlot& slot, bool useGravity, glm::vec3 gravity);

// Bullet's transform of the shape for an owner pose, and back.
btTransform ShapeTransform(const ColliderSlot& slot, const Pose& owner);
Pose OwnerPose(const ColliderSlot& slot, const btTransform& shapeTransform);

inline ColliderId IdOf(const btCollisionObject& object) {
  return ColliderId{static_cast<std::uint32_t>(object.getUserIndex()),
                    static_cast<std::uint32_t>(object.getUserIndex3())};
}

}  // namespace tr::bullet
