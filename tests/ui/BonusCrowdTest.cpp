// The bonus level: the crowd at its spawn points, steered by the touch, thinned out by hazards, framed by
// the cameras, and paid out in coins (with the jingle and the result labels) when the match ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "platform/camera/TargetGroup.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"
#include "ui/UIManager.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

class BonusLevel : public WholeGameFixture {
 protected:
  BonusCharacterController& Crowd() { return *BonusCharacterController::instance; }
  std::vector<BonusCharacter*> Standing() {
    std::vector<BonusCharacter*> out;
    for (const Ref<BonusCharacter>& m : Crowd().bonusCharacters) out.push_back(m.get());
    return out;
  }
  static CharacterController& RunnerOf(BonusCharacter& m) { return *m.object().GetComponent<CharacterController>(); }

  // Loads the bonus scene and runs until the crowd stands on its path.
  void StartBonus() {
    LoadScene(7);  // the first bonus level
    Frames(3);
    ASSERT_NE(BonusCharacterController::instance.get(), nullptr);
  }
  void StartPlay() {
    StartBonus();
    Simulate(3.1f);
    ASSERT_EQ(match()->gameState, GameState::Gameplay);
  }

  // A hazard's trigger volume put down where the member stands, so that only it touches it.
  void DropHazardOn(BonusCharacter& member) {
    const glm::vec3 p = member.transform().position();
    SpawnJson({{"name", "Test Hazard"},
               {"tag", "Obstacle"},
               {"layer", "Obstacle"},
               {"position", {p.x, p.y, p.z}},
               {"components", Json::array({{{"type", "BoxCollider"},
                                            {"isTrigger", true},
                                            {"size", {0.3, 2.0, 0.3}},
                                            {"center", {0.0, 1.0, 0.0}}}})}});
  }
  void Knock(const std::vector<BonusCharacter*>& members) {
    for (BonusCharacter* m : members) DropHazardOn(*m);
    Frames(2);
  }
  // Ends the match as the finish line does when the first member crosses it, then waits for the results.
  void ReachFinish() {
    ASSERT_FALSE(Standing().empty());
    match()->PlayerArrived(Standing().front()->object());
    ASSERT_TRUE(RunUntil([&] { return match()->resultsShown(); }, 3.0f));
  }
};

TEST_F(BonusLevel, TwentyMembersStandAtTheirSpawnPointsOffsets) {
  StartBonus();
  BonusCharacterController& crowd = Crowd();
  ASSERT_EQ(crowd.bonusCharacters.size(), 20u);
  ASSERT_EQ(crowd.spawnPoints.size(), 20u);
  ASSERT_NE(crowd.targetGroup.get(), nullptr);
  EXPECT_EQ(crowd.targetGroup->memberCount(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    BonusCharacter& member = *crowd.bonusCharacters[i];
    const glm::vec3 spawn = crowd.spawnPoints[i]->localPosition();
    EXPECT_EQ(RunnerOf(member).offset, spawn);
    EXPECT_EQ(member.transform().parent(), &crowd.transform());
    // The lane runs straight ahead from the origin: x is the sideways offset, z the distance ahead.
    const glm::vec3 p = member.transform().position();
    EXPECT_NEAR(p.x, spawn.x, 1e-3f);
    EXPECT_NEAR(p.z, spawn.z, 1e-3f);
  }
  // The cameras frame the whole crowd, not one member.
  EXPECT_EQ(CameraController::instance->GetTarget(), nullptr);
}

TEST_F(BonusLevel, TouchRunsTheStandingCrowdOnlyDuringPlay) {
  StartBonus();
  TouchDown();
  Frames(2);
  for (BonusCharacter* m : Standing()) EXPECT_FLOAT_EQ(RunnerOf(*m).targetSpeed, 0.0f) << "no running in the countdown";
  TouchUp();
  Simulate(3.1f);
  ASSERT_EQ(match()->gameState, GameState::Gameplay);
  TouchDown();
  Frames(1);
  for (BonusCharacter* m : Standing()) EXPECT_FLOAT_EQ(RunnerOf(*m).targetSpeed, RunnerOf(*m).maxSpeed);
  TouchUp();
  Frames(1);
  for (BonusCharacter* m : Standing()) EXPECT_FLOAT_EQ(RunnerOf(*m).targetSpeed, 0.0f);
}

TEST_F(BonusLevel, AHazardTakesOutThatMemberOnlyAndTheRestKeepTheirOrder) {
  StartPlay();
  std::vector<BonusCharacter*> before = Standing();
  ASSERT_EQ(before.size(), 20u);
  BonusCharacter* third = before[3];
  BonusCharacter* eighth = before[8];
  Knock({third, eighth});
  std::vector<BonusCharacter*> expected = before;
  std::erase(expected, third);
  std::erase(expected, eighth);
  EXPECT_EQ(Standing(), expected);
  EXPECT_EQ(Crowd().targetGroup->memberCount(), 18u);
  EXPECT_EQ(RunnerOf(*third).moveState, MoveState::FreeFall);
  EXPECT_EQ(RunnerOf(*eighth).falls(), 1);

  // A fallen member is out for good: the touch no longer reaches it, and a second hazard only knocks it
  // down again.
  TouchDown();
  Frames(1);
  EXPECT_FLOAT_EQ(RunnerOf(*third).targetSpeed, 0.0f);
  TouchUp();
  Knock({third});
  EXPECT_EQ(RunnerOf(*third).falls(), 2);
  EXPECT_EQ(Standing(), expected);
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
}

TEST_F(BonusLevel, ChangeCameraTargetAimsAtTheMiddleMember) {
  StartPlay();
  std::vector<BonusCharacter*> all = Standing();
  Knock(std::vector<BonusCharacter*>(all.begin(), all.begin() + 17));
  ASSERT_EQ(Standing().size(), 3u);
  Crowd().ChangeCameraTarget();
  EXPECT_EQ(CameraController::instance->GetTarget(), &Standing()[1]->transform());
  Knock({Standing()[0], Standing()[1]});
  ASSERT_EQ(Standing().size(), 1u);
  Crowd().ChangeCameraTarget();
  EXPECT_EQ(CameraController::instance->GetTarget(), &Standing()[0]->transform());
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
}

TEST_F(BonusLevel, AnEmptyCrowdNeverEndsTheMatchByItselfButChangeCameraTargetDoes) {
  StartPlay();
  SpawnJson({{"name", "Empty Crowd"},
             {"components", Json::array({{{"type", "BonusCharacterController"}, {"characters", 0}}})}});
  ASSERT_TRUE(Crowd().bonusCharacters.empty()) << "the crowd created last is the instance";
  Simulate(1.0f);
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
  Crowd().ChangeCameraTarget();
  EXPECT_EQ(match()->gameState, GameState::Pause);
}

TEST_F(BonusLevel, SurvivorsPayTheirLevelAndTheResultShowsIt) {
  prefs().SetInt("coins", 100);
  prefs().SetInt("playerLevel", 3);
  StartPlay();
  std::vector<BonusCharacter*> all = Standing();
  Knock(std::vector<BonusCharacter*>(all.begin() + 12, all.end()));
  ASSERT_EQ(Standing().size(), 12u);
  ReachFinish();
  EXPECT_EQ(prefs().GetInt("coins"), 136);
  UIManager& ui = *UIManager::instance;
  EXPECT_EQ(ui.bonusCoins->text, "36");
  EXPECT_EQ(ui.finished->text, "12");
  EXPECT_EQ(ui.playerLevel->text, "3");
  EXPECT_EQ(TimesPlayed("win"), 1);
  EXPECT_EQ(TimesPlayed("lost"), 0);
  // The survivors dance; the fallen stay down.
  for (BonusCharacter* m : Standing()) EXPECT_FLOAT_EQ(RunnerOf(*m).maxSpeed, 0.0f);
}

struct JingleCase {
  int coinsBefore;
  int level;
  const char* jingle;
};

void PrintTo(const JingleCase& c, std::ostream* out) { *out << c.coinsBefore << " coins, level " << c.level; }

class CrowdLost : public BonusLevel, public ::testing::WithParamInterface<JingleCase> {};

// The last member to fall ends the match; the jingle follows the new balance, not the amount earned.
TEST_P(CrowdLost, JingleFollowsTheBalance) {
  const JingleCase& c = GetParam();
  prefs().SetInt("coins", c.coinsBefore);
  prefs().SetInt("playerLevel", c.level);
  StartPlay();
  Knock(Standing());
  EXPECT_TRUE(Standing().empty());
  EXPECT_EQ(match()->gameState, GameState::Pause) << "the last fall ends the match";
  ASSERT_TRUE(RunUntil([&] { return match()->resultsShown(); }, 3.0f));
  EXPECT_EQ(prefs().GetInt("coins"), c.coinsBefore);
  EXPECT_EQ(TimesPlayed(c.jingle), 1);
  EXPECT_EQ(TimesPlayed(std::string(c.jingle) == "win" ? "lost" : "win"), 0);
  EXPECT_EQ(UIManager::instance->bonusCoins->text, "0");
  EXPECT_EQ(UIManager::instance->finished->text, "0");
}

INSTANTIATE_TEST_SUITE_P(Balances, CrowdLost, ::testing::Values(JingleCase{0, 2, "lost"}, JingleCase{5, 2, "win"}));

TEST_F(BonusLevel, FreshStorePaysNothingAndShowsLevelZero) {
  StartPlay();
  ReachFinish();
  EXPECT_EQ(prefs().GetInt("coins", -1), 0);
  EXPECT_EQ(UIManager::instance->bonusCoins->text, "0");
  EXPECT_EQ(UIManager::instance->playerLevel->text, "0");
  EXPECT_EQ(UIManager::instance->finished->text, "20");
  EXPECT_EQ(TimesPlayed("lost"), 1);
}

}  // namespace
}  // namespace tr
