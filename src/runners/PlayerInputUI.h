// PlayerInputUI: the entry point of the player's touch. The touch surface calls Move(true) when a finger
// goes down and Move(false) when it is lifted; the call goes to the player's runner in a race and to the
// crowd in a bonus level.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

class BonusCharacterController;
class PlayerInput;

class PlayerInputUI : public Component {
 public:
  Ref<PlayerInput> playerInput;                            // cached target in races
  Ref<BonusCharacterController> bonusCharacterController;  // cached target in bonus levels

  static void Describe(TypeBuilder<PlayerInputUI>& t);
  void Move(bool hold);
};

}  // namespace tr
