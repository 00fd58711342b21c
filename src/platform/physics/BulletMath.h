// Conversions between GLM values and Bullet's math types. Internal to the physics library.
#pragma once

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/physics/PhysicsTypes.h"

namespace tr::bullet {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) {
  glm::quat out;
  out.w = q.w();
  out.x = q.x();
  out.y = q.y();
  out.z = q.z();
  return out;
}

// Unit-length copy of q; identity when q cannot be normalised.
inline glm::quat Normalised(const glm::quat& q) {
  const float length2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
  if (!(length2 > 1e-12f)) return glm::identity<glm::quat>();
  return q * (1.0f / std::sqrt(length2));
}

inline btTransform ToBt(const Pose& pose) { return btTransform(ToBt(Normalised(pose.rotation)), ToBt(pose.position)); }

}  // namespace tr::bullet
