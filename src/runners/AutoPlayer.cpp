#include "runners/AutoPlayer.h"

#include <array>

#include "match/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"
#include "runners/PlayerInput.h"
#include "runners/PlayerInputUI.h"

namespace tr {

namespace {
constexpr float kFootHeight = 0.25f;  // units above the runner's feet
constexpr float kShoulder = 0.3f;     // sideways offset of the outer rays, units
}  // namespace

void AutoPlayer::Describe(TypeBuilder<AutoPlayer>& t) {
  t.Field("sightDistance", &AutoPlayer::sightDistance)
      .Field("rayHeight", &AutoPlayer::rayHeight)
      .Field("minReaction", &AutoPlayer::minReaction)
      .Field("maxReaction", &AutoPlayer::maxReaction)
      .Field("obstacleLayer", &AutoPlayer::obstacleLayer);
}

void AutoPlayer::OnCreate() { random_.Seed(seed); }

bool AutoPlayer::WantsToRun() {
  PhysicsSystem* physics = Physics(world());
  if (!physics) return true;
  auto clear = [&](const Transform& runner) {
    const glm::vec3 forward = runner.forward();
    const glm::vec3 right = runner.right();
    // A fan of rays along the runner's forward direction, at foot and chest height and at both shoulders,
    // like a runner glancing ahead.
    std::array<RaySegment, 6> fan;
    std::size_t ray = 0;
    for (float height : {kFootHeight, rayHeight}) {
      for (float side : {-kShoulder, 0.0f, kShoulder}) {
        fan[ray++] =
            RaySegment{runner.position() + glm::vec3(0.0f, height, 0.0f) + right * side, forward, sightDistance};
      }
    }
    // Most frames no hazard is near the whole fan: then no ray of it hits.
    if (!physics->RaysMayHit(fan, obstacleLayer.bits)) return true;
    for (const RaySegment& r : fan) {
      if (physics->Raycast(r.origin, r.direction, r.maxDistance, obstacleLayer.bits)) return false;
    }
    return true;
  };
  GameManager* match = GameManager::instance.get();
  if (match && match->levelType == LevelType::Bonus) {
    BonusCharacterController* crowd = BonusCharacterController::instance.get();
    if (!crowd) return true;
    // The crowd runs as one: hold back while any standing member would walk into a hazard.
    for (const Ref<BonusCharacter>& member : crowd->bonusCharacters) {
      if (BonusCharacter* m = member.get(); m && !clear(m->transform())) return false;
    }
    return true;
  }
  PlayerInput* player = world().FindComponentOfType<PlayerInput>();
  return !player || clear(player->transform());
}

bool AutoPlayer::StandsStill() {
  GameManager* match = GameManager::instance.get();
  if (match && match->levelType == LevelType::Bonus) return false;  // fallen members leave the crowd
  PlayerInput* player = world().FindComponentOfType<PlayerInput>();
  const CharacterController* runner = player ? player->characterController.get() : nullptr;
  return runner && runner->moveState == MoveState::OnTrack && runner->hasControl && runner->targetSpeed == 0.0f;
}

void AutoPlayer::Press(bool hold) {
  if (!surface_) surface_ = world().FindComponentOfType<PlayerInputUI>();
  holding_ = hold;
  if (PlayerInputUI* s = surface_.get()) s->Move(hold);
}

void AutoPlayer::OnFrame() {
  GameManager* match = GameManager::instance.get();
  const bool playing = match && match->gameState == GameState::Gameplay;
  const double now = world().time().time;
  if (playing && !wasPlaying_) {
    // A finger that went down during the countdown does not count: press again once play starts.
    actAt_ = now + static_cast<double>(random_.Range(minReaction, maxReaction));
    pendingDecision_ = true;
  }
  wasPlaying_ = playing;
  if (!playing) return;
  const bool want = WantsToRun();
  if (!pendingDecision_ && want != holding_) {
    pendingDecision_ = true;
    actAt_ = now + static_cast<double>(random_.Range(minReaction, maxReaction));
  }
  if (pendingDecision_ && now >= actAt_) {
    pendingDecision_ = false;
    Press(WantsToRun());
  }
  // A runner put back on its path stands until the next touch: a finger still held does not count, so
  // lift it and touch again, as a player would.
  if (holding_ && !pendingDecision_ && want && StandsStill()) {
    Press(false);
    pendingDecision_ = true;
    actAt_ = now + static_cast<double>(random_.Range(minReaction, maxReaction));
  }
}

}  // namespace tr
