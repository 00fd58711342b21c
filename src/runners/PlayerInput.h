// PlayerInput: the player's runner side of the touch. Lets the runner run only while the match is in
// play, names the runner after the saved player name, and handles hazards: fall, freeze the camera,
// back on the path 3 s later and protected for another 3 s.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

class CharacterController;

class PlayerInput : public Component {
 public:
  Ref<CharacterController> characterController;
  bool isProtected = false;  // hazards are ignored while set

  static void Describe(TypeBuilder<PlayerInput>& t);
  void Move(bool hold);

 protected:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence RecoverAfterFall();
  Sequence ProtectAfterRevive();
  TaskHandle recover_;
};

}  // namespace tr
