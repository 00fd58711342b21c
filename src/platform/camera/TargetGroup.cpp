/*
 * Keeps a group's object at the weighted centre of its live members and measures the sphere around
 * it. Refresh is the once-a-frame path: it prunes, moves the object, then stores the radius
 * stamped with the camera frame number. boundingRadius reuses that value while the stamp matches
 * and measures again otherwise.
 */
#include "platform/camera/TargetGroup.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/camera/CameraSystem.h"
#include "platform/core/World.h"

namespace tr {

void TargetGroup::AddMember(Transform& member, float weight, float radius) {
  // All ones stands for no frame, so the next boundingRadius call measures with the changed
  // members.
  refreshedFor_ = ~std::uint64_t{0};
  for (TargetGroupMember& m : members) {
    if (m.transform.get() == &member) {
      m.weight = weight;
      m.radius = radius;
      return;
    }
  }
  members.push_back({&member, weight, radius});
}

void TargetGroup::RemoveMember(Transform& member) {
  refreshedFor_ = ~std::uint64_t{0};
  std::erase_if(members, [&member](const TargetGroupMember& m) { return m.transform.get() == &member; });
}

std::size_t TargetGroup::memberCount() const {
  return static_cast<std::size_t>(std::count_if(
      members.begin(), members.end(), [](const TargetGroupMember& m) { return static_cast<bool>(m.transform); }));
}

void TargetGroup::Refresh() {
  std::erase_if(members, [](const TargetGroupMember& m) { return !m.transform; });
  // Without members the object is not written at all, so it stays exactly where it was.
  glm::vec3 c;
  if (WeightedCentre(c)) transform().SetPosition(c);
  // Nothing moves the members while the cameras of this frame look at them.
  if (const CameraSystem* system = world().service<CameraSystem>()) {
    // Measured after the move, because MeasureRadius takes distances from the object's new
    // position.
    refreshedRadius_ = MeasureRadius();
    refreshedFor_ = system->frame();
  }
}

glm::vec3 TargetGroup::centre() const {
  glm::vec3 c;
  return WeightedCentre(c) ? c : transform().position();
}

bool TargetGroup::WeightedCentre(glm::vec3& out) const {
  glm::vec3 sum{0.0f};
  float total = 0.0f;
  for (const TargetGroupMember& m : members) {
    const Transform* t = m.transform.get();
    if (!t || m.weight <= 0.0f) continue;
    sum += t->position() * m.weight;
    total += m.weight;
  }
  if (total <= 0.0f) return false;
  // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
  out = sum / total;
  return true;
}

float TargetGroup::boundingRadius() const {
  const CameraSystem* system = world().service<CameraSystem>();
  if (system && refreshedFor_ == system->frame()) return refreshedRadius_;
  return MeasureRadius();
}

float TargetGroup::MeasureRadius() const {
  const glm::vec3 c = transform().position();
  float radius = 0.0f;
  for (const TargetGroupMember& m : members) {
    const Transform* t = m.transform.get();
    if (!t || m.weight <= 0.0f) continue;
    // A member 4 units away with radius 1 needs 5; a negative radius counts as 0, and the largest
    // need wins.
    radius = std::max(radius, glm::distance(c, t->position()) + std::max(m.radius, 0.0f));
  }
  return radius;
}

void TargetGroup::OnEnable() {
  if (CameraSystem* system = world().service<CameraSystem>()) system->Add(*this);
}

void TargetGroup::OnDisable() {
  if (CameraSystem* system = world().service<CameraSystem>()) system->Remove(*this);
  // The system does not refresh a disabled group, so the stored radius is dropped.
  refreshedFor_ = ~std::uint64_t{0};
}

}  // namespace tr
