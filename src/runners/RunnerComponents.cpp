/*
 * Ties each runner-side component class to a text name in the registry it is given. The function
 * keeps no state of its own, and the classes' own Describe functions list the fields and
 * operations that data can reach.
 */
#include "runners/RunnerComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "runners/AIInput.h"
#include "runners/AutoPlayer.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"
#include "runners/CharacterSkin.h"
#include "runners/FallImpact.h"
#include "runners/Footsteps.h"
#include "runners/HeadMarker.h"
#include "runners/PlayerInput.h"
#include "runners/PlayerInputUI.h"
#include "runners/PlayerName.h"
#include "runners/RandomName.h"

namespace tr {

// The strings are independent of the C++ class names: renaming a class leaves existing data
// working, while changing a string breaks data that uses it. A new component in this folder needs
// its own line here.
void RegisterRunnerComponents(ComponentRegistry& registry) {
  registry.Register<CharacterController>("CharacterController");
  registry.Register<PlayerInput>("PlayerInput");
  registry.Register<PlayerInputUI>("PlayerInputUI");
  registry.Register<AIInput>("AIInput");
  registry.Register<AutoPlayer>("AutoPlayer");
  registry.Register<CharacterSkin>("CharacterSkin");
  registry.Register<FallImpact>("FallImpact");
  registry.Register<Footsteps>("Footsteps");
  registry.Register<HeadMarker>("HeadMarker");
  registry.Register<PlayerName>("PlayerName");
  registry.Register<RandomName>("RandomName");
  registry.Register<BonusCharacterController>("BonusCharacterController");
  registry.Register<BonusCharacter>("BonusCharacter");
}

}  // namespace tr
