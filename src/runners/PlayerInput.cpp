/*
 * Passes the player's touch to the shared touch rule and runs the fall cycle. A hit on an obstacle
 * drops the runner, stops camera tracking and starts a timed sequence; that sequence revives the
 * runner, resumes tracking and launches a second one that holds isProtected for a while.
 */
#include "runners/PlayerInput.h"

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "runners/TouchRule.h"

namespace tr {

void PlayerInput::Describe(TypeBuilder<PlayerInput>& t) { t.Operation("Move", &PlayerInput::Move); }

void PlayerInput::OnCreate() {
  characterController = object().GetComponent<CharacterController>();
  object().SetName(Prefs(world()).GetText(keys::kPlayerName, keys::kDefaultPlayerName));
}

void PlayerInput::Move(bool hold) { ApplyTouch(characterController.get(), hold); }

void PlayerInput::OnTriggerEnter(Collider& other) {
  if (!other.object().CompareTag("Obstacle") || isProtected) return;
  if (CharacterController* runner = characterController.get()) runner->Fall();
  if (CameraController* cam = CameraController::instance.get()) cam->StopTracking();
  // isProtected is not set while the runner lies down, so a further hit restarts the wait: one 2 s
  // after the first puts the revival 5 s after the first.
  if (IsRunning(recover_)) Stop(recover_);
  recover_ = Run(RecoverAfterFall());
}

Sequence PlayerInput::RecoverAfterFall() {
  co_await Wait{kDownTime};
  Run(ProtectAfterRevive());
  if (CharacterController* runner = characterController.get()) runner->Revive();
  if (CameraController* cam = CameraController::instance.get()) cam->StartTracking();
}

Sequence PlayerInput::ProtectAfterRevive() {
  isProtected = true;
  co_await Wait{kProtectionTime};
  isProtected = false;
}

}  // namespace tr
