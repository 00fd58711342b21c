/*
 * Checks a ColliderDesc field by field and describes the first broken rule as a PhysicsError. The
 * chosen shape's sizes come first, then the fields all shapes share, and the check stops at the
 * first failure, so a desc with several bad fields yields one message.
 */
#include "platform/physics/ColliderDesc.h"

#include <cmath>
#include <sstream>

namespace tr {
namespace {

PhysicsError Bad(const char* field, const char* rule, float got) {
  std::ostringstream out;
  out << "collider field '" << field << "' " << rule << " (got " << got << ")";
  return PhysicsError{out.str()};
}

}  // namespace

std::optional<PhysicsError> CheckColliderDesc(const ColliderDesc& desc) {
  // Sizes of the other shapes are not looked at: a box with radius -1 passes.
  switch (desc.shape) {
    case ShapeKind::Box:
      if (!Finite(desc.halfExtents) || desc.halfExtents.x <= 0.0f || desc.halfExtents.y <= 0.0f ||
          desc.halfExtents.z <= 0.0f) {
        // The message quotes the smallest side: (0.5, -1, 2) reports -1.
        const float smallest = std::fmin(desc.halfExtents.x, std::fmin(desc.halfExtents.y, desc.halfExtents.z));
        return Bad("halfExtents", "must be finite and above 0 on every axis", smallest);
      }
      break;
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
      // NaN <= 0 is false, so it takes the isfinite test to refuse NaN.
      if (!std::isfinite(desc.radius) || desc.radius <= 0.0f) {
        return Bad("radius", "must be finite and above 0", desc.radius);
      }
      if (desc.shape == ShapeKind::Capsule && (!std::isfinite(desc.height) || desc.height <= 0.0f)) {
        return Bad("height", "must be finite and above 0", desc.height);
      }
      break;
    default: return PhysicsError{"collider field 'shape' must be box, sphere or capsule"};
  }
  if (!Finite(desc.center)) return PhysicsError{"collider field 'center' must be finite"};
  if (desc.layer < 0 || desc.layer >= kPhysicsLayerCount) {
    return Bad("layer", "must be 0 to 31", static_cast<float>(desc.layer));
  }
  // A kinematic body needs a real mass too, since ConfigureMotion uses it on a switch to dynamic;
  // a static collider's mass is not checked.
  if (desc.motion != MotionKind::Static && (!std::isfinite(desc.mass) || desc.mass <= 0.0f)) {
    return Bad("mass", "must be above 0 for a rigid body", desc.mass);
  }
  if (!std::isfinite(desc.friction) || desc.friction < 0.0f) {
    return Bad("friction", "must be 0 or more", desc.friction);
  }
  if (!std::isfinite(desc.rollingFriction) || desc.rollingFriction < 0.0f) {
    return Bad("rollingFriction", "must be 0 or more", desc.rollingFriction);
  }
  if (!std::isfinite(desc.restitution) || desc.restitution < 0.0f) {
    return Bad("restitution", "must be 0 or more", desc.restitution);
  }
  // Negating the range refuses NaN without a separate isfinite call.
  if (!(desc.linearDamping >= 0.0f && desc.linearDamping <= 1.0f)) {
    return Bad("linearDamping", "must be 0 to 1", desc.linearDamping);
  }
  if (!(desc.angularDamping >= 0.0f && desc.angularDamping <= 1.0f)) {
    return Bad("angularDamping", "must be 0 to 1", desc.angularDamping);
  }
  if (!Finite(desc.pose.position)) return PhysicsError{"collider field 'pose.position' must be finite"};
  const glm::quat& q = desc.pose.rotation;
  const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // Unit length is not required, as ShapeTransform normalises: (2, 0, 0, 0) has length 2 and
  // passes.
  if (!std::isfinite(length) || length < 1e-6f) {
    return PhysicsError{"collider field 'pose.rotation' must be a non-zero finite quaternion"};
  }
  return std::nullopt;
}

}  // namespace tr
