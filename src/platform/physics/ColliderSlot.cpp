/*
 * Builds the Bullet shape and object for a collider slot, switches bodies between kinematic and
 * dynamic, and converts between owner poses and shape transforms. BuildCollider makes a plain
 * collision object for a static collider and a rigid body otherwise, which then passes through
 * ConfigureMotion and ConfigureGravity. The slot owns both shape and object, and the object holds
 * a bare pointer to the shape, so the shape has to outlive it.
 */
#include "platform/physics/ColliderSlot.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/BulletMath.h"

namespace tr::bullet {
namespace {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderDesc& desc) {
  switch (desc.shape) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one or their corners go soft.
      const float smallest = std::min({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z});
      // This only ever lowers the margin: a smallest half extent of 0.1 caps it at 0.02.
      box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
      return box;
    }
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(desc.radius);
    case ShapeKind::Capsule: {
      // Bullet's capsule height is the straight part between the two cap centres.
      const float straight = desc.height - 2.0f * desc.radius;
      // Height 2 with radius 0.5 leaves a straight part of 1; height 0.8 leaves -0.2, so a sphere
      // of radius 0.5 stands in.
      if (straight <= 0.0f) return std::make_unique<btSphereShape>(desc.radius);
      return std::make_unique<btCapsuleShape>(desc.radius, straight);
    }
  }
  // Reached only by a kind outside the enum's three, which CheckColliderDesc refuses.
  return std::make_unique<btSphereShape>(desc.radius);
}

void SetFlag(btCollisionObject& object, int flag, bool on) {
  const int flags = object.getCollisionFlags();
  object.setCollisionFlags(on ? (flags | flag) : (flags & ~flag));
}

void SetUserBit(btCollisionObject& object, int bit, bool on) {
  const int bits = object.getUserIndex2();
  object.setUserIndex2(on ? (bits | bit) : (bits & ~bit));
}

}  // namespace

// The slot's generation must be set beforehand, as it is stamped on the object. The alive, enabled
// and moveQueued flags, layerPlace and joints are left to the caller.
void BuildCollider(ColliderSlot& slot, const ColliderDesc& desc, std::uint32_t index, glm::vec3 gravity) {
  slot.isTrigger = desc.isTrigger;
  slot.motion = desc.motion;
  slot.useGravity = desc.useGravity;
  slot.layer = desc.layer;
  slot.userData = desc.userData;
  slot.mass = desc.mass;
  slot.center = desc.center;
  slot.move = PendingMove{};
  slot.shape = MakeShape(desc);

  const btTransform start = ShapeTransform(slot, desc.pose);
  if (desc.motion == MotionKind::Static) {
    slot.object = std::make_unique<btCollisionObject>();
    slot.body = nullptr;
    slot.object->setCollisionShape(slot.shape.get());
    slot.object->setWorldTransform(start);
    slot.object->setInterpolationWorldTransform(start);
    slot.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Sleeping statics are skipped by Bullet's per-step bounds update; SetPose updates them itself.
    slot.object->forceActivationState(ISLAND_SLEEPING);
  } else {
    // Mass 0 is a placeholder until ConfigureMotion sets the real one. Without a motion state,
    // Bullet takes the start pose from m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape.get());
    info.m_startWorldTransform = start;
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    auto body = std::make_unique<btRigidBody>(info);
    slot.body = body.get();
    slot.object = std::move(body);
  }
  slot.object->setFriction(desc.friction);
  slot.object->setRollingFriction(desc.rollingFriction);
  slot.object->setRestitution(desc.restitution);
  slot.object->setUserIndex(static_cast<int>(index));
  // Overwrites all the bits, so it has to come before ConfigureMotion, which sets or clears
  // kDynamicBit.
  slot.object->setUserIndex2(desc.isTrigger ? kTriggerBit : 0);
  slot.object->setUserIndex3(static_cast<int>(slot.generation));
  if (desc.isTrigger) SetFlag(*slot.object, btCollisionObject::CF_NO_CONTACT_RESPONSE, true);
  if (slot.body) ConfigureMotion(slot, desc.motion, gravity);
}

void ConfigureMotion(ColliderSlot& slot, MotionKind motion, glm::vec3 gravity) {
  btRigidBody& body = *slot.body;
  slot.motion = motion;
  if (motion == MotionKind::Dynamic) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    slot.shape->calculateLocalInertia(slot.mass, inertia);
    SetFlag(body, btCollisionObject::CF_KINEMATIC_OBJECT, false);
    body.setMassProps(slot.mass, inertia);  // also clears Bullet's static flag
    // setMassProps stores the inertia in local axes; this turns it into world axes for the current
    // rotation.
    body.updateInertiaTensor();
    SetUserBit(body, kDynamicBit, true);
    // A body that was kinematic keeps the velocity it was last moved with, so a ragdoll carries on.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  } else {
    SetFlag(body, btCollisionObject::CF_KINEMATIC_OBJECT, true);
    // Zero mass means zero inverse mass, so no impulse can push the body. slot.mass keeps the real
    // value for a later switch to dynamic.
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    SetUserBit(body, kDynamicBit, false);
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    body.setLinearVelocity(zero);
    body.setAngularVelocity(zero);
    body.setInterpolationLinearVelocity(zero);
    body.setInterpolationAngularVelocity(zero);
    // Bullet measures a kinematic body's velocity from this transform to the world one, so a stale
    // value would show up as a sudden speed.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.clearForces();
    // Kinematic bodies must stay awake: Bullet only measures their velocity while they are active.
    body.forceActivationState(DISABLE_DEACTIVATION);
  }
  // Bullet turns gravity into a force using the current mass, which is set by now: mass 2 under
  // gravity 10 gives 20.
  ConfigureGravity(slot, slot.useGravity, gravity);
}

void ConfigureGravity(ColliderSlot& slot, bool useGravity, glm::vec3 gravity) {
  slot.useGravity = useGravity;
  btRigidBody& body = *slot.body;
  const int flags = body.getFlags();
  if (useGravity) {
    body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity));
  } else {
    // The flag stops Bullet from applying the world's gravity when the body is added back; the
    // zero below clears what was set before.
    body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  // A sleeping body would otherwise hang where it is after gravity changes.
  if (slot.motion == MotionKind::Dynamic) body.activate(true);
}

btTransform ShapeTransform(const ColliderSlot& slot, const Pose& owner) {
  const glm::quat rotation = Normalised(owner.rotation);
  // The offset turns with the owner: at (10, 0, 0), rotated 90 degrees about Y, a center of (1, 0,
  // 0) puts the shape at (10, 0, -1).
  return btTransform(ToBt(rotation), ToBt(owner.position + rotation * slot.center));
}

Pose OwnerPose(const ColliderSlot& slot, const btTransform& shapeTransform) {
  const glm::quat rotation = ToGlm(shapeTransform.getRotation());
  // Undoes ShapeTransform by taking off the same rotated offset: (10, 0, -1) goes back to (10, 0,
  // 0).
  return Pose{ToGlm(shapeTransform.getOrigin()) - rotation * slot.center, rotation};
}

}  // namespace tr::bullet
