/*
 * Steers a computer runner through the CharacterController on the same object. During Gameplay,
 * each frame casts the look-ahead rays and hands the answer to Move, which asks the runner to run
 * or stop. Touching an obstacle makes the runner fall and starts a timed recovery, which revives
 * it and opens a spell in which further obstacles are ignored. Recovery and protection are timed
 * tasks that run beside the frame loop.
 */
#include "runners/AIInput.h"

#include <array>
#include <span>

#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "runners/CharacterController.h"
#include "runners/TouchRule.h"

namespace tr {

void AIInput::Describe(TypeBuilder<AIInput>& t) {
  t.Field("sightDistance", &AIInput::sightDistance)
      .Field("rayOrigins", &AIInput::rayOrigins)
      .Field("obstacleLayer", &AIInput::obstacleLayer);
}

// Null origins are skipped. With no physics system or no usable origin the answer is false, which
// ObstacleAhead passes on as a clear way.
bool RaysHitLayer(World& world, const std::vector<Ref<Transform>>& origins, float distance, LayerMask mask) {
  PhysicsSystem* physics = Physics(world);
  if (!physics) return false;
  constexpr std::size_t kFan = 8;
  // The fixed array holds 8 segments, so a longer list is cast ray by ray instead of overrunning
  // it: 9 origins take this branch, 8 still fit.
  if (origins.size() > kFan) {
    for (const Ref<Transform>& origin : origins) {
      const Transform* t = origin.get();
      if (t && physics->Raycast(t->position(), t->forward(), distance, mask.bits)) return true;
    }
    return false;
  }
  std::array<RaySegment, kFan> fan;
  std::size_t rays = 0;
  for (const Ref<Transform>& origin : origins) {
    if (const Transform* t = origin.get()) fan[rays++] = RaySegment{t->position(), t->forward(), distance};
  }
  const std::span<const RaySegment> cast(fan.data(), rays);
  // Most frames no hazard is near: one look at the bounds around the whole fan answers for every ray.
  if (!physics->RaysMayHit(cast, mask.bits)) return false;
  for (const RaySegment& ray : cast) {
    if (physics->Raycast(ray.origin, ray.direction, ray.maxDistance, mask.bits)) return true;
  }
  return false;
}

void AIInput::OnCreate() {
  characterController = object().GetComponent<CharacterController>();
  if (CharacterController* runner = characterController.get()) runner->maxSpeed *= world().random().Range(0.8f, 1.0f);
}

void AIInput::OnFrame() {
  // Outside play Move changes nothing, so the rays would be cast for nothing.
  const GameManager* match = GameManager::instance.get();
  if (!match || match->gameState != GameState::Gameplay || !characterController) return;
  Move(!ObstacleAhead());
}

bool AIInput::ObstacleAhead() const { return RaysHitLayer(world(), rayOrigins, sightDistance, obstacleLayer); }

void AIInput::Move(bool hold) {
  GameManager* match = GameManager::instance.get();
  CharacterController* runner = characterController.get();
  if (!match || match->gameState != GameState::Gameplay || !runner) return;
  if (hold) {
    runner->Move();
  } else {
    runner->Stop();
  }
}

void AIInput::OnTriggerEnter(Collider& other) {
  if (!other.object().CompareTag("Obstacle") || isProtected) return;
  if (CharacterController* runner = characterController.get()) runner->Fall();
  // A second obstacle met before the revive restarts the wait, so kDownTime counts from the latest
  // fall and one recovery at most is pending.
  if (IsRunning(recover_)) Stop(recover_);
  recover_ = Run(RecoverAfterFall());
}

Sequence AIInput::RecoverAfterFall() {
  co_await Wait{kDownTime};
  // Protection is a task of its own, so this sequence goes on to Revive without waiting out
  // kProtectionTime.
  Run(ProtectAfterRevive());
  if (CharacterController* runner = characterController.get()) runner->Revive();
}

Sequence AIInput::ProtectAfterRevive() {
  isProtected = true;
  co_await Wait{kProtectionTime};
  isProtected = false;
}

void AIInput::OnEnable() { ListenWhileEnabled(GameManager::OnStart, &AIInput::BeginStartDelay); }

void AIInput::BeginStartDelay() {
  Invoke(world().random().Range(0.1f, 0.8f), [this] { EndStartDelay(); });
}
void AIInput::EndStartDelay() { startDelayElapsed = true; }

}  // namespace tr
