/*
 * Routes one touch call to the crowd or to the player's runner, depending on the level type.
 * Targets are looked up on first use and kept in the Ref fields, and looked up again if the Ref
 * becomes empty.
 */
#include "runners/PlayerInputUI.h"

#include "match/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/InputObserver.h"
#include "runners/BonusCharacterController.h"
#include "runners/PlayerInput.h"

namespace tr {

void PlayerInputUI::Describe(TypeBuilder<PlayerInputUI>& t) { t.Operation("Move", &PlayerInputUI::Move); }

void PlayerInputUI::Move(bool hold) {
  InputObserver* observer = world().service<InputObserver>();
  if (observer) observer->OnTouch(hold);
  // Named so that it lives until Move returns and spans both branches.
  const InputHandling handling(observer);
  GameManager* match = GameManager::instance.get();
  // Without a GameManager the touch is treated as a race touch.
  if (match && match->levelType != LevelType::Race) {
    if (!bonusCharacterController) bonusCharacterController = world().FindComponentOfType<BonusCharacterController>();
    if (BonusCharacterController* crowd = bonusCharacterController.get()) crowd->Move(hold);
    return;
  }
  if (!playerInput) playerInput = world().FindComponentOfType<PlayerInput>();
  if (PlayerInput* player = playerInput.get()) player->Move(hold);
}

}  // namespace tr
