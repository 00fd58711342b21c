/*
 * Maps touch and match state to a Move or Stop call; without a GameManager the runner is stopped.
 */
#include "runners/TouchRule.h"

#include "match/GameManager.h"
#include "runners/CharacterController.h"

namespace tr {

void ApplyTouch(CharacterController* runner, bool hold) {
  if (!runner) return;
  const GameManager* match = GameManager::instance.get();
  if (match && match->gameState == GameState::Gameplay && hold) {
    runner->Move();
  } else {
    runner->Stop();
  }
}

}  // namespace tr
