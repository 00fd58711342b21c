/*
 * Moves a camera's own object toward its follow and look-at targets, once per Advance call.
 * DesiredPosition turns the offset by the target's heading and lengthens it to FramingDistance
 * when a group must fit; Advance then closes part of the gap to that point. The aim comes second
 * because it is taken from the position just set. Priority changes and enabling go to
 * CameraSystem, which stamps the camera for its ranking.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/CameraSystem.h"
#include "platform/camera/TargetGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tr {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
  t.Field("priority", &VirtualCamera::priority_)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("binding", &VirtualCamera::binding)
      .Field("damping", &VirtualCamera::damping)
      .Field("lookDamping", &VirtualCamera::lookDamping)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("frameGroup", &VirtualCamera::frameGroup)
      .Field("frameAspect", &VirtualCamera::frameAspect)
      .Operation("SetPriority", &VirtualCamera::SetPriority);
}

void VirtualCamera::SetPriority(int priority) {
  // Setting the same value again must not renew the camera's rank among equals.
  if (priority == priority_) return;
  priority_ = priority;
  if (CameraSystem* system = world().service<CameraSystem>()) system->Touch(*this);
}

CameraView VirtualCamera::view() const {
  const Transform& t = transform();
  return {t.position(), t.rotation(), fieldOfView};
}

void VirtualCamera::OnCreate() {
  if (CameraSystem* system = world().service<CameraSystem>()) creationOrder_ = system->NextCreationOrder();
}

void VirtualCamera::OnEnable() {
  if (CameraSystem* system = world().service<CameraSystem>()) system->Add(*this);
}

void VirtualCamera::OnDisable() {
  if (CameraSystem* system = world().service<CameraSystem>()) system->Remove(*this);
}

void VirtualCamera::Advance(float delta) {
  Transform& self = transform();
  // Following itself would shift the camera by its offset on each update, so that case is skipped.
  if (Transform* target = follow.get(); target && target != &self) {
    const glm::vec3 desired = DesiredPosition(*target);
    const float k = hadFollow_ ? DampingFactor(damping, delta) : 1.0f;
    hadFollow_ = true;
    const glm::vec3 current = self.position();
    self.SetPosition(k >= 1.0f ? desired : current + (desired - current) * k);
  }
  if (Transform* target = lookAt.get(); target && target != &self) {
    const glm::vec3 direction = target->position() - self.position();
    // A target at the camera's own position gives no direction; the rotation stays, and a
    // first-time snap waits for a usable one.
    if (glm::dot(direction, direction) > 1e-10f) {
      const glm::quat desired = LookRotation(direction);
      const float k = hadLookAt_ ? DampingFactor(lookDamping, delta) : 1.0f;
      hadLookAt_ = true;
      self.SetRotation(k >= 1.0f ? desired : glm::slerp(self.rotation(), desired, k));
    }
  }
}

glm::vec3 VirtualCamera::DesiredPosition(const Transform& target) {
  glm::vec3 offset = followOffset;
  if (binding == FollowBinding::TargetYaw) {
    const glm::vec3 f = target.forward();
    // atan2 gives 0 for a target facing +Z and pi/2 for one facing +X.
    if (f.x * f.x + f.z * f.z > 1e-8f) lastYaw_ = std::atan2(f.x, f.z);
    offset = glm::angleAxis(lastYaw_, kWorldUp) * offset;
  }
  if (frameGroup) {
    const float needed = FramingDistance(target);
    const float length = glm::length(offset);
    if (needed > length) {
      // Back off along the offset; with no offset to go along, straight back from where the camera faces.
      const glm::vec3 away = length > 1e-6f ? offset / length : -transform().forward();
      offset = away * needed;
    }
  }
  return target.position() + offset;
}

float VirtualCamera::FramingDistance(const Transform& target) const {
  const TargetGroup* group = target.object().GetComponent<TargetGroup>();
  // Zero never exceeds the offset's length, so without a group the offset stays as set.
  if (!group) return 0.0f;
  const float radius = group->boundingRadius();
  if (radius <= 0.0f) return 0.0f;
  // The group's sphere fits when its radius subtends no more than the narrower half-angle of the view.
  const float halfVertical = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f;
  const float aspect = std::max(frameAspect, 0.01f);
  const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
  // The view's edge touches the sphere, hence sine rather than tangent: radius 2 at 60 degrees and
  // aspect 1 gives 2 / sin 30 = 4, while aspect 0.5 narrows the half-angle to about 16 degrees and
  // needs about 7.2.
  return radius / std::sin(std::min(halfVertical, halfHorizontal));
}

}  // namespace tr
