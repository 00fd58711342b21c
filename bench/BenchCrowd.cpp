/*
 * Fills the crowd up to a requested size by spawning its own member template and registering each
 * new member with the crowd's list, the camera target group and a grid position.
 */
#include "BenchCrowd.h"

#include "platform/camera/TargetGroup.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"

namespace tr {
namespace {

constexpr int kColumns = 25;           // the benchmark crowd's grid
constexpr float kSpacingX = 0.3f;      // units
constexpr float kSpacingZ = 0.4f;      // units
constexpr float kMemberWeight = 1.0f;  // as the crowd weighs its own members for the cameras
constexpr float kMemberRadius = 4.0f;

}  // namespace

bool GrowCrowd(World& world, int size) {
  BonusCharacterController* crowd = BonusCharacterController::instance.get();
  if (!crowd) return false;
  // Starts from the current count, so existing members keep their places and a size already
  // reached spawns nothing and still returns true.
  for (int i = static_cast<int>(crowd->bonusCharacters.size()); i < size; ++i) {
    SceneObject* member = Spawn(world, crowd->bonusCharacterTemplate, &crowd->transform());
    if (!member) return false;
    if (BonusCharacter* bc = member->GetComponent<BonusCharacter>()) crowd->bonusCharacters.emplace_back(bc);
    if (TargetGroup* group = crowd->targetGroup.get())
      group->AddMember(member->transform(), kMemberWeight, kMemberRadius);
    if (CharacterController* runner = member->GetComponent<CharacterController>()) {
      // For i = 30 this is column 5, row 1: x = (5 - 12) * 0.3 = -2.1 and z = 3.3 - 0.4 = 2.9.
      const int column = i % kColumns;
      const int row = i / kColumns;
      runner->offset = glm::vec3((static_cast<float>(column) - 0.5f * (kColumns - 1)) * kSpacingX, 0.0f,
                                 3.3f - static_cast<float>(row) * kSpacingZ);
    }
  }
  return true;
}

}  // namespace tr
