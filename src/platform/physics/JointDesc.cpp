/*
 * Builds joint frames from an anchor and an axis, and checks finished joint definitions.
 * RotationOnto aims the joint's main axis, Z for a hinge and X for a cone-twist; MatchingFrame
 * then carries the first body's frame through world space into the second body's. The checks stop
 * at the first bad field, so an error names the earliest one only.
 */
#include "platform/physics/JointDesc.h"

#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace tr {
namespace {

std::optional<PhysicsError> CheckFrame(const char* field, const Pose& frame) {
  const glm::vec3& p = frame.position;
  const glm::quat& q = frame.rotation;
  const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // A NaN or infinity in any rotation component ends up in the length, so one test covers all
  // four.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(length) || length < 1e-6f) {
    return PhysicsError{std::string("joint field '") + field +
                        "' needs a finite position and a non-zero finite rotation"};
  }
  return std::nullopt;
}

std::optional<PhysicsError> CheckSpan(const char* field, float degrees) {
  // NaN fails both comparisons and so is reported as an error.
  if (degrees >= 0.0f && degrees <= 180.0f) return std::nullopt;
  std::ostringstream out;
  out << "joint field '" << field << "' must be 0 to 180 degrees (got " << degrees << ")";
  return PhysicsError{out.str()};
}

// Shortest rotation taking unit vector `from` onto `to` (any direction; a zero `to` gives identity).
glm::quat RotationOnto(glm::vec3 from, glm::vec3 to) {
  const float length = glm::length(to);
  if (!(length > 1e-9f)) return glm::identity<glm::quat>();
  to /= length;
  const float cosine = glm::dot(from, to);
  // Near opposite, both 1 + cosine and the cross product approach zero, leaving nothing reliable
  // to normalize below.
  if (cosine < -0.999999f) {
    // Opposite: half a turn about any axis square to `from`.
    glm::vec3 side = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), from);
    if (glm::dot(side, side) < 1e-6f) side = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
  }
  const glm::vec3 axis = glm::cross(from, to);
  // Half-angle form, needing no trigonometry: Z onto X has cosine 0 and cross product (0, 1, 0),
  // so (1, 0, 1, 0) normalizes to a quarter turn about Y.
  return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

Pose HingeFrame(glm::vec3 anchor, glm::vec3 axis) {
  return Pose{anchor, RotationOnto(glm::vec3(0.0f, 0.0f, 1.0f), axis)};
}

Pose ConeTwistFrame(glm::vec3 anchor, glm::vec3 axis) {
  return Pose{anchor, RotationOnto(glm::vec3(1.0f, 0.0f, 0.0f), axis)};
}

Pose MatchingFrame(const Pose& ownerA, const Pose& frameA, const Pose& ownerB) {
  // Owner scale plays no part. With unrotated owners at heights 0 and 3, an anchor at height 2 in
  // A lies at -1 in B.
  const glm::quat inverseB = glm::inverse(glm::normalize(ownerB.rotation));
  const glm::quat rotationA = glm::normalize(ownerA.rotation);
  const glm::vec3 worldAnchor = ownerA.position + rotationA * frameA.position;
  const glm::quat worldRotation = rotationA * glm::normalize(frameA.rotation);
  return Pose{inverseB * (worldAnchor - ownerB.position), glm::normalize(inverseB * worldRotation)};
}

std::optional<PhysicsError> CheckJointDesc(const HingeJointDesc& desc) {
  if (auto error = CheckFrame("frameA", desc.frameA)) return error;
  if (auto error = CheckFrame("frameB", desc.frameB)) return error;
  // The order of the limits is not checked, because lower above upper means a free hinge.
  if (!std::isfinite(desc.lowerDeg) || !std::isfinite(desc.upperDeg)) {
    return PhysicsError{"joint fields 'lowerDeg' and 'upperDeg' must be finite"};
  }
  return std::nullopt;
}

std::optional<PhysicsError> CheckJointDesc(const ConeTwistJointDesc& desc) {
  if (auto error = CheckFrame("frameA", desc.frameA)) return error;
  if (auto error = CheckFrame("frameB", desc.frameB)) return error;
  if (auto error = CheckSpan("swing1Deg", desc.swing1Deg)) return error;
  if (auto error = CheckSpan("swing2Deg", desc.swing2Deg)) return error;
  return CheckSpan("twistDeg", desc.twistDeg);
}

}  // namespace tr
