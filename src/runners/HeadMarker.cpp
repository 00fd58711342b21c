/*
 * Animates a marker by rebuilding its local pose each frame from the rest pose captured in
 * OnCreate and the world clock. Nothing accumulates between frames, so the motion cannot drift.
 */
#include "runners/HeadMarker.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "runners/CharacterController.h"

namespace tr {

void HeadMarker::Describe(TypeBuilder<HeadMarker>& t) {
  t.Field("bob", &HeadMarker::bob).Field("bobPeriod", &HeadMarker::bobPeriod).Field("turnRate", &HeadMarker::turnRate);
}

void HeadMarker::OnCreate() {
  // The search starts at the parent and stops at the nearest ancestor with a controller. If none
  // is found, the marker simply stays visible.
  for (Transform* up = transform().parent(); up != nullptr && !runner_; up = up->parent()) {
    runner_ = up->object().GetComponent<CharacterController>();
  }
  mesh_ = object().GetComponent<MeshRenderer>();
  rest_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

void HeadMarker::OnFrame() {
  const CharacterController* runner = runner_.get();
  if (MeshRenderer* m = mesh_.get()) m->SetEnabled(!runner || runner->moveState != MoveState::FreeFall);
  const auto t = static_cast<float>(world().time().time);
  // With bobPeriod 0.9, t = 0.225 gives a quarter turn, so the marker is at its top, bob above
  // rest. A period of zero disables the bob instead of dividing by it.
  const float phase = bobPeriod > 0.0f ? t / bobPeriod * 6.2831853f : 0.0f;
  transform().SetLocalPosition(rest_ + glm::vec3(0.0f, bob * std::sin(phase), 0.0f));
  const glm::quat turn = glm::angleAxis(glm::radians(turnRate * t), glm::vec3(0.0f, 1.0f, 0.0f));
  transform().SetLocalRotation(turn * restRotation_);
}

}  // namespace tr
