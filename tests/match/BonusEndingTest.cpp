// How a bonus level ends: at the crowd's first arrival or when its last member falls; the survivors pay
// "playerLevel" coins each and the jingle follows the new balance.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "match/RaceStage.h"
#include "platform/animation/AnimationController.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"
#include "runners/BonusCharacterController.h"

namespace tr {
namespace {

// bonus.json: a crowd of three on one lane, a hazard across it at z = 8, the finish at 40.
class BonusEnding : public RaceStage {
 protected:
  BonusCharacterController& Crowd() { return *BonusCharacterController::instance; }
  std::vector<CharacterController*> Members() {
    std::vector<CharacterController*> out;
    for (const Ref<BonusCharacter>& m : Crowd().bonusCharacters) out.push_back(m->characterController.get());
    return out;
  }
};

TEST_F(BonusEnding, TheFirstArrivalEndsTheLevelAndEverySurvivorPaysTheLevelInCoins) {
  prefs().SetInt(keys::kCoins, 4);
  prefs().SetInt(keys::kPlayerLevel, 3);
  LoadRace("bonus.json");
  StartRace();
  const std::vector<CharacterController*> members = Members();
  ASSERT_EQ(members.size(), 3u);
  TouchDown();
  for (const CharacterController* m : members)
    EXPECT_FLOAT_EQ(m->targetSpeed, m->maxSpeed) << "one touch runs them all";

  CrossFinish(*members[0]);
  const double endedAt = now();
  EXPECT_EQ(match()->gameState, GameState::Pause);
  EXPECT_TRUE(match()->bonusFinished);
  EXPECT_EQ(prefs().GetInt(keys::kCoins), 4 + 3 * 3);
  for (const CharacterController* m : members) {
    EXPECT_FLOAT_EQ(m->targetSpeed, 0.0f);
    EXPECT_TRUE(m->anim->GetBool("isDancing")) << "the whole crowd dances at the end";
  }
  CrossFinish(*members[1]);  // a second arrival changes nothing
  EXPECT_EQ(prefs().GetInt(keys::kCoins), 13);
  EXPECT_EQ(prefs().GetInt(keys::kLevelsCompleted, -1), -1) << "a bonus level is not a won race";
  Simulate(2.2f);
  ASSERT_EQ(Played("win").size(), 1u);
  EXPECT_NEAR(Played("win")[0] - endedAt, 2.0, 0.05);
  EXPECT_TRUE(match()->resultsShown());
}

TEST_F(BonusEnding, TheLastFallEndsTheLevelAndTheJingleFollowsTheBalance) {
  for (const int coins : {0, 5}) {
    SCOPED_TRACE(coins);
    prefs() = PrefsStore::InMemory();
    prefs().SetInt(keys::kCoins, coins);
    prefs().SetInt(keys::kPlayerLevel, 3);
    LoadRace("bonus.json");
    StartRace();
    TouchDown();  // straight into the hazard: nobody in the crowd looks ahead
    ASSERT_TRUE(RunUntil([&] { return match()->gameState == GameState::Pause; }, 5.0f)) << "the crowd never fell";
    EXPECT_TRUE(Crowd().bonusCharacters.empty());
    EXPECT_FALSE(match()->bonusFinished);
    EXPECT_EQ(prefs().GetInt(keys::kCoins), coins);
    Simulate(2.1f);
    EXPECT_EQ(Played(coins >= 1 ? "win" : "lost").size(), 1u);
    EXPECT_TRUE(Played(coins >= 1 ? "lost" : "win").empty());
  }
}

// Counters from the store may stand anywhere in the int32 range: the balance stops at the limit instead of
// wrapping to a negative one (which would also play the "lost" jingle).
TEST_F(BonusEnding, TheBalanceStopsAtTheLimit) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t coins, level, after;
    const char* jingle;
  };
  for (const Case& c : {Case{kMost, 3, kMost, "win"}, Case{kMost - 5, 3, kMost, "win"}, Case{5, kMost, kMost, "win"},
                        Case{kLeast, -3, kLeast, "lost"}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins at level " + std::to_string(c.level));
    prefs() = PrefsStore::InMemory();
    prefs().SetInt(keys::kCoins, c.coins);
    prefs().SetInt(keys::kPlayerLevel, c.level);
    LoadRace("bonus.json");
    StartRace();
    CrossFinish(*Members().at(0));
    EXPECT_EQ(prefs().GetInt(keys::kCoins), c.after);
    Simulate(2.2f);
    EXPECT_EQ(Played(c.jingle).size(), 1u);
  }
}

}  // namespace
}  // namespace tr
