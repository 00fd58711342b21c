// BonusCharacterController: the crowd of a bonus level. Spawns the members at their spawn points, keeps
// the list of members still standing, moves them together on the player's touch and keeps the cameras'
// target group in step with the survivors.
#pragma once

#include <vector>

#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"

namespace tr {

class BonusCharacter;
class TargetGroup;

class BonusCharacterController : public Component {
 public:
  static SingleInstance<BonusCharacterController> instance;

  int characters = 20;                               // members to spawn
  std::vector<Ref<BonusCharacter>> bonusCharacters;  // standing, in spawn order
  Ref<TargetGroup> targetGroup;
  TemplateRef bonusCharacterTemplate;
  std::vector<Ref<Transform>> spawnPoints;  // one per member; their local positions give the offsets

  static void Describe(TypeBuilder<BonusCharacterController>& t);

  void Move(bool hold);
  void ChangeCameraTarget();
  // Takes a fallen member out of the crowd; ends the match when none is left.
  void RemoveMember(BonusCharacter& member);

 protected:
  void OnCreate() override;
};

// BonusCharacter: on each crowd member; passes the shared touch on and takes the member out at a hazard.
class BonusCharacter : public Component {
 public:
  Ref<class CharacterController> characterController;

  void Move(bool hold);

 protected:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tr
