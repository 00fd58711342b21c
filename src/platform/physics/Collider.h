// Collider components: a box, sphere or capsule on a scene object, solid or a trigger volume, on the
// object's layer. Without a Rigidbody on the same object a collider follows its object's transform
// (static, or moved by the game each step); with one it is that body's shape.
// Trigger contacts reach the components of both objects through Component::OnTriggerEnter.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PhysicsTypes.h"

namespace tr {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;        // reports overlaps instead of pushing
  glm::vec3 center{0.0f};        // shape centre in the object's local space, units
  float friction = 0.8f;         // see ColliderDesc::friction
  float rollingFriction = 0.0f;  // see ColliderDesc::rollingFriction

  ColliderId id() const { return id_; }
  Rigidbody* attachedBody() const { return body_; }
  bool registered() const { return !id_.IsNull(); }
  // Registered but out of the simulation: its kinematic body rests on a dormant layer, or its dynamic
  // body on a cosmetic layer while nothing draws (PhysicsSystem::SetDormantWhileKinematic, SetCosmeticLayer).
  bool dormant() const { return dormant_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual void FillShape(struct ColliderDesc& desc) const = 0;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  ColliderId id_{};
  std::uint64_t userData_ = 0;
  Rigidbody* body_ = nullptr;
  PhysicsSystem* system_ = nullptr;
  bool dormant_ = false;
  std::size_t place_ = 0;            // index in PhysicsSystem's registration list while registered
  bool wroteAsleep_ = false;         // the body was asleep when its pose was last written back
  bool resync_ = false;              // give physics the transform's pose at the next step, moved or not
  std::uint32_t syncedVersion_ = 0;  // the transform's worldVersion() when physics last took its pose
  // The world pose given to physics at the last step that moved this collider, and the velocity of that
  // move: what a dormant body below it carries when it wakes.
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedVelocity_{0.0f};  // units/s
  std::uint64_t syncedStep_ = 0;    // PhysicsSystem step count of that move; 0 = never moved
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full size along local X, Y, Z, units
  static void Describe(TypeBuilder<BoxCollider>& t);

 protected:
  void FillShape(ColliderDesc& desc) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // units
  static void Describe(TypeBuilder<SphereCollider>& t);

 protected:
  void FillShape(ColliderDesc& desc) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // units
  float height = 2.0f;  // tip to tip along local Y, units
  static void Describe(TypeBuilder<CapsuleCollider>& t);

 protected:
  void FillShape(ColliderDesc& desc) const override;
};

}  // namespace tr
