// The game-over screen says what happened: "You win!" or "Eliminated", the level bar filling (and moving on
// to the new level on a level-up), and after a bonus level the labelled sum counting its coins up into the
// coin display. The live crowd counter of a bonus level follows the crowd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"
#include "runners/BonusCharacterController.h"
#include "ui/CoinFloater.h"
#include "ui/CrowdCounter.h"
#include "ui/ResultsReveal.h"
#include "ui/UIProgressBar.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

constexpr int kRevealRace = 1;
constexpr int kRevealBonus = 7;

class Results : public WholeGameFixture {
 protected:
  // A race at `level` with `completed` wins towards the next, ended with the runners arriving in `order`
  // (spawn order, 0 = the player); runs until the results have been up for `after` s.
  void Race(int level, int completed, const std::vector<int>& order, float after = 3.0f) {
    prefs().SetInt(keys::kPlayerLevel, level);
    prefs().SetInt(keys::kLevelsCompleted, completed);
    LoadScene(kRevealRace);
    Frames(2);
    Simulate(3.1f);
    ASSERT_EQ(match()->gameState, GameState::Gameplay);
    std::vector<SceneObject*> runners;
    for (const Ref<SceneObject>& r : match()->players) runners.push_back(r.get());
    for (int i : order) match()->PlayerArrived(*runners[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(RunUntil([&] { return Reveal()->revealed(); }, 3.0f));
    Simulate(after);
  }
  ResultsReveal* Reveal() { return world().FindComponentOfType<ResultsReveal>(); }
  UIProgressBar* Bar() { return Reveal()->levelBar.get(); }
  float Fill() { return Bar()->fillImage->fillAmount; }
  std::string Headline() { return Reveal()->headline->text; }
};

TEST_F(Results, AWinSaysSoAndFillsTheBar) {
  Race(4, 0, {0, 1, 2, 3});  // level 4 needs 3 wins
  EXPECT_EQ(Headline(), "You win!");
  EXPECT_FALSE(Reveal()->levelUp());
  EXPECT_NEAR(Fill(), 1.0f / 3.0f, 1e-4f);
  EXPECT_EQ(Bar()->currentLevelText->text, "4");
}

TEST_F(Results, TheBarFillsFromWhereItStood) {
  prefs().SetInt(keys::kPlayerLevel, 4);
  prefs().SetInt(keys::kLevelsCompleted, 1);
  Race(4, 1, {0, 1, 2, 3}, 0.2f);
  EXPECT_NEAR(Fill(), 1.0f / 3.0f, 0.05f) << "just opened: last race's share";
  Simulate(2.0f);
  EXPECT_NEAR(Fill(), 2.0f / 3.0f, 1e-4f);
}

TEST_F(Results, ALevelUpFillsTheBarAndMovesOnToTheNewLevel) {
  Race(1, 0, {0, 1, 2, 3}, 0.9f);  // level 1 needs 1 win
  EXPECT_TRUE(Reveal()->levelUp());
  EXPECT_EQ(Bar()->currentLevelText->text, "1") << "still filling";
  EXPECT_GT(Fill(), 0.5f);
  Simulate(1.0f);
  EXPECT_EQ(Bar()->currentLevelText->text, "2");
  EXPECT_EQ(Bar()->nextLevelText->text, "3");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  Frames(1);
  EXPECT_EQ(Bar()->fillImage->transform().children().size(), 2u) << "the new level's marks, the old ones gone";
  EXPECT_EQ(TimesPlayed("level_up"), 1);
}

TEST_F(Results, ALossSaysEliminatedAndLeavesTheBar) {
  Race(2, 1, {1, 2, 3, 4});
  EXPECT_EQ(Headline(), "Eliminated");
  EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
  EXPECT_EQ(Bar()->currentLevelText->text, "2");
}

TEST_F(Results, TheBonusSumIsLabelledAndItsCoinsCountUpIntoTheDisplay) {
  prefs().SetInt(keys::kPlayerLevel, 3);
  prefs().SetInt(keys::kCoins, 100);
  LoadScene(kRevealBonus);
  Simulate(4.0f);
  BonusCharacterController* crowd = BonusCharacterController::instance.get();
  ASSERT_NE(crowd, nullptr);
  const int standing = static_cast<int>(crowd->bonusCharacters.size());
  ASSERT_GT(standing, 0);
  EXPECT_EQ(ComponentOn<CrowdCounter>("Crowd Counter Driver")->shown(), standing);
  EXPECT_TRUE(Find("Crowd Counter")->activeSelf());
  match()->PlayerArrived(*match()->players.front());
  ASSERT_TRUE(RunUntil([&] { return Reveal()->revealed(); }, 3.0f));
  Frames(2);
  EXPECT_EQ(Headline(), "Bonus!");
  EXPECT_TRUE(Find("Bonus Result")->activeSelf());
  EXPECT_EQ(TextOf("Survivors Label"), "survivors");
  EXPECT_EQ(TextOf("Level Label"), "level");
  EXPECT_EQ(TextOf("Coins Label"), "coins");
  EXPECT_LT(Reveal()->coinsShown(), standing * 3) << "counting, not there yet";
  Simulate(2.5f);
  EXPECT_EQ(Reveal()->coinsShown(), standing * 3);
  EXPECT_EQ(TextOf("Coins Earned"), std::to_string(standing * 3));
  EXPECT_EQ(TextOf("Survivors"), std::to_string(standing));
  EXPECT_EQ(TextOf("Amount"), std::to_string(100 + standing * 3)) << "the coin display lands on the balance";
  EXPECT_EQ(prefs().GetInt(keys::kCoins, 0), 100 + standing * 3);
  EXPECT_EQ(TimesPlayed("coins"), 1);
  ASSERT_NE(Reveal()->floater.get(), nullptr);
  EXPECT_EQ(Reveal()->floater->label->text, "+" + std::to_string(standing * 3)) << "the coins float in";
  Simulate(1.5f);
  EXPECT_FALSE(Reveal()->floater->showing()) << "and are gone";
}

// Counters from the store at the int32 limit: the reveal stops at it too, never wrapping.
TEST_F(Results, CountersAtTheLimitRevealWithoutWrapping) {
  constexpr int kMost = 2147483647;
  Race(kMost, kMost, {0, 1, 2, 3}, 2.5f);
  EXPECT_TRUE(Reveal()->levelUp()) << "a win on top of the most wins levels up";
  EXPECT_EQ(Bar()->currentLevelText->text, "2147483647") << "the highest level stays the highest";
}

TEST_F(Results, ABonusSumAtTheLimitCountsUpToIt) {
  prefs().SetInt(keys::kPlayerLevel, 2147483647);
  LoadScene(kRevealBonus);
  Simulate(4.0f);
  match()->PlayerArrived(*match()->players.front());
  ASSERT_TRUE(RunUntil([&] { return Reveal()->revealed(); }, 3.0f));
  Simulate(3.0f);
  EXPECT_EQ(Reveal()->coinsShown(), 2147483647);
  EXPECT_EQ(TextOf("Amount"), "2147483647");
}

TEST_F(Results, ARaceHasNoCrowdCounterAndNoBonusSum) {
  Race(1, 0, {1, 2, 3, 4});
  EXPECT_FALSE(ComponentOn<CrowdCounter>("Crowd Counter Driver")->panel->activeSelf());
  EXPECT_FALSE(Reveal()->bonusResult->activeSelf());
}

}  // namespace
}  // namespace tr
