// Transform: local position / rotation / scale of a scene object, its parent and children, and the world
// pose computed from them (cached until something above it changes).
// Conventions: Y is up; an object's forward is its local +Z and its right its local +X.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace tr {

class SceneObject;

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees: roll about Z, then pitch about X, then yaw about world Y.
glm::quat EulerDegrees(const glm::vec3& degrees);
// The inverse of EulerDegrees, each angle normalised to [0, 360).
glm::vec3 ToEulerDegrees(const glm::quat& rotation);
// A rotation whose forward is `forward` and whose up leans toward `up`; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  const std::shared_ptr<LifeToken>& lifeToken() const;

  // Local pose, relative to the parent (or the world for a root).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalPose(const glm::vec3& p, const glm::quat& r);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetPose(const glm::vec3& p, const glm::quat& r);
  const glm::mat4& localToWorld() const;

  glm::vec3 forward() const { return rotation() * kWorldForward; }
  glm::vec3 right() const { return rotation() * kWorldRight; }
  glm::vec3 up() const { return rotation() * kWorldUp; }

  // Turns to face a point / along a direction; `up` is the world up unless given. A zero direction changes nothing.
  void LookAt(const glm::vec3& point, const glm::vec3& up = kWorldUp);
  void LookAlong(const glm::vec3& direction, const glm::vec3& up = kWorldUp);

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents; with keepWorldPose the world pose stays, otherwise the local pose does.
  void SetParent(Transform* parent, bool keepWorldPose = false);
  bool IsChildOf(const Transform& ancestor) const;

  // Moves on every time the world pose is worked out anew (this transform or one above it moved since it
  // was last read). Whoever mirrors poses (physics) keeps the value it copied and compares.
  std::uint32_t worldVersion() const {
    UpdateWorld();
    return worldVersion_;
  }

  // How many engine systems read this pose every step (physics, while a collider here simulates). An
  // animation may skip posing bones that nothing watches and nothing draws.
  void AddWatcher() { ++watchers_; }
  void RemoveWatcher() {
    if (watchers_ > 0) --watchers_;
  }
  bool watched() const { return watchers_ > 0; }

 private:
  void MarkDirty();
  void UpdateWorld() const;

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::uint16_t watchers_ = 0;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  mutable bool worldDirty_ = true;
  mutable bool localBasisDirty_ = true;  // localBasis_ is out of date with the local rotation or scale
  mutable glm::mat3 localBasis_{1.0f};   // local rotation times local scale
  mutable std::uint32_t worldVersion_ = 0;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tr
