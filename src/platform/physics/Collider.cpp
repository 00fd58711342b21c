#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/PhysicsSystem.h"

namespace tr {

void Collider::OnEnable() {
  if (PhysicsSystem* physics = Physics(world())) physics->Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Field("friction", &BoxCollider::friction)
      .Field("rollingFriction", &BoxCollider::rollingFriction);
}

void BoxCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Box;
  desc.halfExtents = size * 0.5f;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius)
      .Field("friction", &SphereCollider::friction)
      .Field("rollingFriction", &SphereCollider::rollingFriction);
}

void SphereCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Sphere;
  desc.radius = radius;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("friction", &CapsuleCollider::friction)
      .Field("rollingFriction", &CapsuleCollider::rollingFriction);
}

void CapsuleCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Capsule;
  desc.radius = radius;
  desc.height = height;
}

}  // namespace tr
