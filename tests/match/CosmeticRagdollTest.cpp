// Without a picture a fallen runner's ragdoll stays where the fall found it instead of tumbling: the same
// match played with the bot in a world that is drawn (ragdolls simulated) and in one that is not ends
// alike to the last bit — finishing order, falls, distances, match time and coins.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "progress/SavedProgress.h"
#include "runners/AutoPlayer.h"
#include "runners/CharacterController.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

struct Played {
  std::string story;       // what the match came to, written out to the last bit
  int fallenParts = 0;     // ragdoll parts that were dynamic at the moment a runner lay fallen
  int simulatedParts = 0;  // ... of them, in the simulation
};

class CosmeticRagdoll : public GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  Played Play(bool drawn) {
    UseAssets(TR_ASSETS_DIR, 7);
    prefs().SetInt(keys::kCoins, 0);
    Physics(world())->SetDrawn(drawn);
    SceneObject& bot = world().CreateObject("Bot");
    bot.AddComponent<AutoPlayer>().seed = 7;
    world().RunCreation(bot);
    world().KeepAcrossSceneLoads(bot);
    LoadScene(GetParam());

    Played played;
    for (int frame = 0; frame < 60 * 150 && !(match() && match()->resultsShown()); ++frame) {
      Frames(1);
      if (frame % 30 == 0) CountFallenParts(played);
    }
    EXPECT_TRUE(match() && match()->resultsShown()) << "the match did not end";
    char line[160];
    if (match()) {
      for (const Ref<SceneObject>& runner : match()->finishedPlayers) {
        if (runner) played.story += runner->name() + " ";
      }
      std::snprintf(line, sizeof line, "| time %.17g ", match()->matchTime());
      played.story += line;
    }
    std::vector<CharacterController*> runners;
    world().FindComponentsOfType(runners);
    for (const CharacterController* r : runners) {
      std::snprintf(line, sizeof line, "| %s fell %d at %.9g ", r->object().name().c_str(), r->falls(),
                    static_cast<double>(r->distanceTravelled));
      played.story += line;
    }
    played.story += "| coins " + std::to_string(prefs().GetInt(keys::kCoins, 0));
    return played;
  }

  void CountFallenParts(Played& played) {
    std::vector<CharacterController*> runners;
    world().FindComponentsOfType(runners);
    for (const CharacterController* r : runners) {
      if (r->moveState != MoveState::FreeFall) continue;
      for (const Ref<Rigidbody>& part : r->ragdollBodies) {
        const Collider* c = part ? part->collider() : nullptr;
        if (!c || part->isKinematic) continue;
        ++played.fallenParts;
        if (!c->dormant()) ++played.simulatedParts;
      }
    }
  }
};

TEST_P(CosmeticRagdoll, AMatchEndsAlikeWithRagdollsTumblingOrLyingStill) {
  const Played drawn = Play(true);
  const Played headless = Play(false);
  EXPECT_EQ(headless.story, drawn.story);
  ASSERT_GT(drawn.fallenParts, 0) << "nobody fell: the comparison says nothing";
  EXPECT_EQ(drawn.simulatedParts, drawn.fallenParts) << "drawn, every fallen part tumbles";
  EXPECT_EQ(headless.simulatedParts, 0) << "headless, none does";
}

// Race 1 (runners get up 3 s after a fall) and the first bonus level (a fallen member lies for good).
INSTANTIATE_TEST_SUITE_P(Scenes, CosmeticRagdoll, ::testing::Values(1, 7),
                         [](const ::testing::TestParamInfo<int>& scene) {
                           return scene.param == 1 ? std::string("Race1") : std::string("Bonus1");
                         });

}  // namespace
}  // namespace tr
