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

namespace {

// The fields every collider shape has.
template <class Shape>
TypeBuilder<Shape>& DescribeCollider(TypeBuilder<Shape>& t) {
  return t.Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("rollingFriction", &Collider::rollingFriction);
}

}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { DescribeCollider(t).Field("size", &BoxCollider::size); }

void BoxCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Box;
  desc.halfExtents = size * 0.5f;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  DescribeCollider(t).Field("radius", &SphereCollider::radius);
}

void SphereCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Sphere;
  desc.radius = radius;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  DescribeCollider(t).Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

void CapsuleCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Capsule;
  desc.radius = radius;
  desc.height = height;
}

}  // namespace tr
