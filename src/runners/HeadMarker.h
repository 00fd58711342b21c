// HeadMarker: the bobbing, turning marker over the player's runner, so the player finds their figure at a
// glance among the others. It hides while the runner lies as a ragdoll. Drawn-only.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

class CharacterController;
class MeshRenderer;

class HeadMarker : public Component {
 public:
  float bob = 0.12f;        // units up and down
  float bobPeriod = 0.9f;   // s
  float turnRate = 140.0f;  // degrees/s about the vertical

  static void Describe(TypeBuilder<HeadMarker>& t);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<CharacterController> runner_;
  Ref<MeshRenderer> mesh_;
  glm::vec3 rest_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tr
