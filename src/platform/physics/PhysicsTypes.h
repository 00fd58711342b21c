// The small value types the physics world speaks in: handles, poses, kinds, layers, events and ray hits.
// Plain data only; nothing here touches Bullet.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tr {

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr std::uint32_t kAllPhysicsLayers = 0xFFFFFFFFu;

// Bit of `layer` in a layer mask; layer must be 0–31.
constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<std::uint32_t>(layer); }

// Handle to one collider. Generation-checked: a handle to a removed collider stays invalid even when its
// slot is reused. A default-constructed handle is null.
struct ColliderId {
  std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t generation = 0;  // 0 is never given to a live collider

  bool IsNull() const { return generation == 0; }
  friend auto operator<=>(const ColliderId&, const ColliderId&) = default;
};

// Handle to one joint, generation-checked like ColliderId.
struct JointId {
  std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  friend auto operator<=>(const JointId&, const JointId&) = default;
};

// Position and rotation of a collider's owner in world space (no scale: sizes are baked into the shape).
struct Pose {
  glm::vec3 position{0.0f};                         // world position, units
  glm::quat rotation = glm::identity<glm::quat>();  // world rotation
};

// Whether every coordinate is a finite number (no NaN, no infinity).
inline bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

// How a collider moves. Static: no rigid body, moved only by SetPose. Kinematic: a body moved by
// MovePosition/MoveRotation with a real velocity. Dynamic: simulated, with mass and optional gravity.
enum class MotionKind : std::uint8_t { Static, Kinematic, Dynamic };

// A bad definition: the message names the field, what was wrong and what is accepted.
struct PhysicsError {
  std::string message;
};

// One new overlap found by a step. `trigger` is always a trigger collider; when both colliders are
// triggers, `trigger` is the one with the lower slot index. The user data is copied so the event stays
// readable after either collider is removed.
struct TriggerEvent {
  ColliderId trigger;
  ColliderId other;
  std::uint64_t triggerUserData = 0;
  std::uint64_t otherUserData = 0;
};

// Closest hit of a ray cast.
struct RayHit {
  ColliderId collider;
  std::uint64_t userData = 0;
  glm::vec3 point{0.0f};   // world hit point, units
  glm::vec3 normal{0.0f};  // world surface normal at the hit, unit length
  float distance = 0.0f;   // from the ray origin, units
};

}  // namespace tr
