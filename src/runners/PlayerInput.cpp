#include "runners/PlayerInput.h"

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "match/SavedProgress.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefsStore.h"
#include "runners/CharacterController.h"

namespace tr {

namespace {
constexpr float kDownTime = 3.0f;        // s a fallen runner lies before it is put back
constexpr float kProtectionTime = 3.0f;  // s a revived runner ignores hazards
}  // namespace

void PlayerInput::Describe(TypeBuilder<PlayerInput>& t) { t.Operation("Move", &PlayerInput::Move); }

void PlayerInput::OnCreate() {
  characterController = object().GetComponent<CharacterController>();
  object().SetName(Prefs(world()).GetText(keys::kPlayerName, keys::kDefaultPlayerName));
}

void PlayerInput::Move(bool hold) {
  CharacterController* runner = characterController.get();
  if (!runner) return;
  GameManager* match = GameManager::instance.get();
  if (match && match->gameState == GameState::Gameplay && hold) {
    runner->Move();
  } else {
    runner->Stop();
  }
}

void PlayerInput::OnTriggerEnter(Collider& other) {
  if (!other.object().CompareTag("Obstacle") || isProtected) return;
  if (CharacterController* runner = characterController.get()) runner->Fall();
  if (CameraController* cam = CameraController::instance.get()) cam->StopTracking();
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
