#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tr {

namespace {

// The point in `m`'s local space that `m` takes to `world`; m is affine, so its 3x3 part is all to invert.
glm::vec3 AffineInverseTransform(const glm::mat4& m, const glm::vec3& world) {
  return glm::inverse(glm::mat3(m)) * (world - glm::vec3(m[3]));
}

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
  return {NormaliseDegrees(glm::degrees(x)), NormaliseDegrees(glm::degrees(y)), NormaliseDegrees(glm::degrees(z))};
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
  localBasisDirty_ = true;
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  localBasisDirty_ = true;
  MarkDirty();
}

void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  localBasisDirty_ = true;
  MarkDirty();
}

void Transform::MarkDirty() {
  // Descendants' world poses depend on this one. A child's pose is only worked out after its parent's, so
  // below a dirty transform everything is dirty already: a subtree marked once is not walked again.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Translation, rotation and scale make an affine matrix: build it from the rotation's 3x3 and multiply
  // by the parent's as affine matrices, a third of the work of general 4x4 products.
  // Most transforms that are worked out again only moved with a parent (a bone below a running figure):
  // their own rotation and scale, as a 3x3, are kept from the last time.
  if (localBasisDirty_) {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    localBasis_ = glm::mat3(r[0] * localScale_.x, r[1] * localScale_.y, r[2] * localScale_.z);
    localBasisDirty_ = false;
  }
  const glm::vec3& x = localBasis_[0];
  const glm::vec3& y = localBasis_[1];
  const glm::vec3& z = localBasis_[2];
  if (parent_) {
    const glm::mat4& p = parent_->localToWorld();
    const glm::mat3 basis(p);
    const glm::vec3 origin(p[3]);
    localToWorld_[0] = glm::vec4(basis * x, 0.0f);
    localToWorld_[1] = glm::vec4(basis * y, 0.0f);
    localToWorld_[2] = glm::vec4(basis * z, 0.0f);
    localToWorld_[3] = glm::vec4(basis * localPosition_ + origin, 1.0f);
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    localToWorld_[0] = glm::vec4(x, 0.0f);
    localToWorld_[1] = glm::vec4(y, 0.0f);
    localToWorld_[2] = glm::vec4(z, 0.0f);
    localToWorld_[3] = glm::vec4(localPosition_, 1.0f);
    worldRotation_ = localRotation_;
  }
  worldPosition_ = glm::vec3(localToWorld_[3]);
  worldDirty_ = false;
  ++worldVersion_;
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
    SetLocalPosition(AffineInverseTransform(parent_->localToWorld(), p));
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
    localPosition_ = AffineInverseTransform(parent_->localToWorld(), p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
    localBasisDirty_ = true;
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
  return AffineInverseTransform(localToWorld(), world);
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
  owner_->world().OnHierarchyChanged();  // activity in the hierarchy follows the parent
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
