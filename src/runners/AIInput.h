// AIInput: drives an enemy runner. Every frame it looks ahead with short rays and stops while one meets
// a hazard, runs otherwise; each enemy has its own top speed (80–100 % of the template's); it falls and
// comes back after a hazard exactly like the player, without the camera.
#pragma once

#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerMask.h"

namespace tr {

class CharacterController;

class AIInput : public Component {
 public:
  Ref<CharacterController> characterController;
  float sightDistance = 0.4f;              // length of each look-ahead ray, units
  std::vector<Ref<Transform>> rayOrigins;  // each ray runs along its origin's forward direction
  LayerMask obstacleLayer;                 // layers that count as hazards (none by default)
  bool isProtected = false;
  bool startDelayElapsed = false;  // set a random 0.1–0.8 s after the start; nothing reads it

  static void Describe(TypeBuilder<AIInput>& t);

  void Move(bool hold);
  bool ObstacleAhead() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void BeginStartDelay();
  void EndStartDelay();
  Sequence RecoverAfterFall();
  Sequence ProtectAfterRevive();
  TaskHandle recover_;
};

// Casts one ray per origin (in order, stopping at the first hit) along its forward direction.
bool RaysHitLayer(World& world, const std::vector<Ref<Transform>>& origins, float distance, LayerMask mask);

}  // namespace tr
