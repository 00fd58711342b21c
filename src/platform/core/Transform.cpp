#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace tr {

namespace {

float NormaliseDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

glm::quat EulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(r.y, kWorldUp);
  const glm::quat pitch = glm::angleAxis(r.x, kWorldRight);
  const glm::quat roll = glm::angleAxis(r.z, kWorldForward);
  return yaw * pitch * roll;
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[col][row]; the matrix is Ry * Rx * Rz.
  const float m12 = m[2][1];
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {NormaliseDegrees(glm::degrees(x)), NormaliseDegrees(glm::degrees(y)),
          NormaliseDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Looking straight along `up`: any right works; keep it stable.
    r = glm::cross(std::abs(f.z) < 0.9f ? kWorldForward : kWorldRight, f);
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_->lifeToken(); }

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

void Transform::MarkDirty() {
  // Descendants' world poses depend on this one; a runner's subtree is a dozen transforms, so walking it
  // on every change is cheaper than tracking partial dirtiness.
  worldDirty_ = true;
  changedSinceSync = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    localToWorld_ = parent_->localToWorld() * local;
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldPosition_ = glm::vec3(localToWorld_[3]);
  worldDirty_ = false;
}

glm::vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

const glm::mat4& Transform::localToWorld() const {
  UpdateWorld();
  return localToWorld_;
}

void Transform::SetPosition(const glm::vec3& p) {
  if (parent_) {
    SetLocalPosition(glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(const glm::quat& r) {
  if (parent_) {
    SetLocalRotation(glm::inverse(parent_->rotation()) * r);
  } else {
    SetLocalRotation(r);
  }
}

void Transform::SetPose(const glm::vec3& p, const glm::quat& r) {
  if (parent_) {
    localPosition_ = glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
    MarkDirty();
  } else {
    SetLocalPose(p, r);
  }
}

void Transform::LookAt(const glm::vec3& point, const glm::vec3& up) { LookAlong(point - position(), up); }

void Transform::LookAlong(const glm::vec3& direction, const glm::vec3& up) {
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkDirty();
  if (keepWorldPose) SetPose(worldPos, worldRot);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace tr
