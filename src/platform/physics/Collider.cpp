/*
 * Registers collider components with physics on enable, takes them out on disable or destroy, and
 * turns their fields into shape data. Each Describe lists the shared fields through
 * DescribeCollider, adds the shape's own sizes and attaches a check that reports those under the
 * smallest extent. FillShape writes just the kind and sizes, leaving the other desc fields as they
 * were.
 */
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
  // Covers a collider that still has its system_ when it is destroyed.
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

// Below a millimetre a shape has no room for contacts (and at 0 or less physics drops it without a word).
constexpr float kSmallestExtent = 0.001f;

void CheckExtent(float value, const char* field, const ReadContext& ctx) {
  // The negated test also catches NaN, which a plain value < kSmallestExtent would let through.
  if (!(value >= kSmallestExtent)) ctx.Nested(field).Error("must be at least 0.001 (1 mm)");
}

}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  DescribeCollider(t).Field("size", &BoxCollider::size);
  t.Check([](const BoxCollider& c, const ReadContext& ctx) {
    if (!(c.size.x >= kSmallestExtent && c.size.y >= kSmallestExtent && c.size.z >= kSmallestExtent)) {
      ctx.Nested("size").Error("every side must be at least 0.001 (1 mm)");
    }
  });
}

void BoxCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Box;
  // A size of (1, 2, 4) becomes half extents (0.5, 1, 2).
  desc.halfExtents = size * 0.5f;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  DescribeCollider(t).Field("radius", &SphereCollider::radius);
  t.Check([](const SphereCollider& c, const ReadContext& ctx) { CheckExtent(c.radius, "radius", ctx); });
}

void SphereCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Sphere;
  desc.radius = radius;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  DescribeCollider(t).Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
  t.Check([](const CapsuleCollider& c, const ReadContext& ctx) {
    CheckExtent(c.radius, "radius", ctx);
    // Height is not compared with the radius: radius 0.5 and height 0.8 pass here, and MakeShape
    // then builds a sphere.
    CheckExtent(c.height, "height", ctx);
  });
}

void CapsuleCollider::FillShape(ColliderDesc& desc) const {
  desc.shape = ShapeKind::Capsule;
  desc.radius = radius;
  desc.height = height;
}

}  // namespace tr
