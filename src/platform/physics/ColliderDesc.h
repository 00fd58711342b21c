// The definition of one collider, and the check that turns bad data into a message before the world sees it.
// Sizes are final world sizes: the caller bakes any object scale in. Centre offsets translate only.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/physics/PhysicsTypes.h"

namespace tr {

struct ColliderDesc {
  ShapeKind shape = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // box: half size along local X, Y, Z, units
  float radius = 0.5f;          // sphere and capsule radius, units
  float height = 2.0f;          // capsule: tip to tip along local Y, units (under 2 * radius: a sphere)
  glm::vec3 center{0.0f};       // shape centre in the owner's local space, units

  bool isTrigger = false;      // reports overlaps as trigger events, never pushes anything
  int layer = 0;               // 0–31, see PhysicsWorld::SetLayersInteract
  std::uint64_t userData = 0;  // opaque to physics; copied into events and ray hits

  MotionKind motion = MotionKind::Static;
  float mass = 1.0f;       // bodies (kinematic ones use it once switched to dynamic), kg
  bool useGravity = true;  // applies while the body is dynamic
  // Bullet multiplies the two sides' coefficients: two colliders of the default friction grip with 0.64,
  // as rubber on a course should.
  float friction = 0.8f;  // Coulomb friction coefficient, 0–1 typical
  // Resistance to rolling, as a lever arm in units (times the other side's friction): what stops a round
  // part, a limb or a head, from rolling on like a wheel. 0 rolls freely.
  float rollingFriction = 0.0f;
  float restitution = 0.0f;      // bounciness, 0–1
  float linearDamping = 0.0f;    // fraction of linear velocity lost per second, 0–1
  float angularDamping = 0.05f;  // fraction of angular velocity lost per second, 0–1

  Pose pose;            // initial owner pose in world space
  bool enabled = true;  // false: created out of the simulation, as after SetEnabled(false)
};

// Why `desc` cannot make a collider (naming the field), or nothing when it is fine.
std::optional<PhysicsError> CheckColliderDesc(const ColliderDesc& desc);

}  // namespace tr
