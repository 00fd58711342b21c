/*
 * Builds the crowd once on creation and then only shrinks it. Touches reach each listed member
 * through Move, and a member that meets an obstacle falls and takes itself out through the static
 * instance. The member list and the camera's target group are changed together, and an empty list
 * is what ends the match. Nothing here revives a member, so a fall is final for the crowd.
 */
#include "runners/BonusCharacterController.h"

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "platform/camera/TargetGroup.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/physics/Collider.h"
#include "runners/CharacterController.h"
#include "runners/TouchRule.h"

namespace tr {

SingleInstance<BonusCharacterController> BonusCharacterController::instance;

namespace {
constexpr float kMemberWeight = 1.0f;
constexpr float kMemberRadius = 4.0f;
}  // namespace

void BonusCharacterController::Describe(TypeBuilder<BonusCharacterController>& t) {
  t.Field("characters", &BonusCharacterController::characters)
      .Field("bonusCharacterTemplate", &BonusCharacterController::bonusCharacterTemplate)
      .Field("spawnPoints", &BonusCharacterController::spawnPoints)
      .Operation("Move", &BonusCharacterController::Move)
      .Operation("ChangeCameraTarget", &BonusCharacterController::ChangeCameraTarget);
  t.Check([](const BonusCharacterController& b, const ReadContext& ctx) {
    if (b.characters < 0) ctx.Nested("characters").Error("a crowd cannot have fewer than 0 members");
  });
}

void BonusCharacterController::OnCreate() {
  instance = this;
  targetGroup = world().FindComponentOfType<TargetGroup>();
  // The smaller of the two counts wins: 20 characters with 12 spawn points give 12 members. A
  // spawn that fails ends the loop, leaving a smaller crowd.
  for (int i = 0; i < characters && static_cast<std::size_t>(i) < spawnPoints.size(); ++i) {
    SceneObject* member = Spawn(world(), bonusCharacterTemplate, &transform());
    if (!member) break;
    BonusCharacter* bc = member->GetComponent<BonusCharacter>();
    if (bc) bonusCharacters.emplace_back(bc);
    if (TargetGroup* group = targetGroup.get()) group->AddMember(member->transform(), kMemberWeight, kMemberRadius);
    CharacterController* runner = member->GetComponent<CharacterController>();
    const Transform* point = spawnPoints[static_cast<std::size_t>(i)].get();
    // The point's local position becomes the runner's lasting offset from the path, x sideways and
    // z ahead, so the formation holds while all members follow the path. A null point leaves the
    // template's offset.
    if (runner && point) runner->offset = point->localPosition();
  }
}

void BonusCharacterController::Move(bool hold) {
  // The size is read again on each pass, so a list that shrinks during a member's Move is not read
  // past its end.
  for (std::size_t i = 0; i < bonusCharacters.size(); ++i) {
    if (BonusCharacter* member = bonusCharacters[i].get()) member->Move(hold);
  }
}

void BonusCharacterController::RemoveMember(BonusCharacter& member) {
  std::erase_if(bonusCharacters, [&](const Ref<BonusCharacter>& m) { return m.get() == &member; });
  if (TargetGroup* group = targetGroup.get()) group->RemoveMember(member.transform());
  if (bonusCharacters.empty()) {
    if (GameManager* match = GameManager::instance.get()) match->StartGameOver();
  }
}

void BonusCharacterController::ChangeCameraTarget() {
  const std::size_t n = bonusCharacters.size();
  if (n == 0) {
    if (GameManager* match = GameManager::instance.get()) match->StartGameOver();
    return;
  }
  // Middle by spawn order among the survivors, not by place on the track: with 5 left it is index
  // 2, with 2 left index 1.
  BonusCharacter* middle = bonusCharacters[n / 2].get();
  if (CameraController* cam = CameraController::instance.get(); cam && middle) cam->SetTarget(&middle->transform());
}

void BonusCharacter::OnCreate() { characterController = object().GetComponent<CharacterController>(); }

void BonusCharacter::Move(bool hold) { ApplyTouch(characterController.get(), hold); }

void BonusCharacter::OnTriggerEnter(Collider& other) {
  if (!other.object().CompareTag("Obstacle")) return;
  // Fall comes before RemoveMember, which may start the game over: by then this runner is already
  // a ragdoll.
  if (CharacterController* runner = characterController.get()) runner->Fall();
  if (BonusCharacterController* crowd = BonusCharacterController::instance.get()) crowd->RemoveMember(*this);
}

}  // namespace tr
