// Enemy control: the look-ahead that makes an enemy wait in front of a hazard and go on the moment the
// way is clear, its own top speed, and its Move that does nothing outside play.
#include <gtest/gtest.h>

#include <set>

#include "match/RaceStage.h"

namespace tr {
namespace {

using EnemyControl = RaceStage;

// lookahead.json: two lanes and a wall across both at z = 10 (0.5 deep); the enemy looks 3 units ahead.
TEST_F(EnemyControl, WaitsInFrontOfAHazardAndGoesOnTheFrameAfterItMovesAway) {
  LoadRace("lookahead.json");
  StartRace();
  CharacterController& enemy = *Enemies().at(0);
  AIInput& ai = *enemy.object().GetComponent<AIInput>();
  ASSERT_TRUE(RunUntil([&] { return enemy.currentSpeed > 1.0f && enemy.targetSpeed == 0.0f; }, 5.0f))
      << "never saw the wall";
  EXPECT_TRUE(ai.ObstacleAhead());
  Simulate(2.0f);
  EXPECT_LT(enemy.currentSpeed, 0.05f) << "comes to rest";
  EXPECT_LT(enemy.transform().position().z, 9.75f - 0.3f) << "in front of the wall, not in it";
  EXPECT_EQ(enemy.falls(), 0);

  // Frames of one physics step each, so the moved wall is in the physics world by the next frame's rays.
  Frames(1, 0.02f);
  EXPECT_FLOAT_EQ(enemy.targetSpeed, 0.0f);
  Transform& wall = Find("Wall")->transform();
  wall.SetPosition(wall.position() + glm::vec3(0.0f, 10.0f, 0.0f));
  Frames(1, 0.02f);
  EXPECT_FALSE(ai.ObstacleAhead());
  EXPECT_FLOAT_EQ(enemy.targetSpeed, enemy.maxSpeed) << "runs again in the very next frame";
  ASSERT_TRUE(RunUntil([&] { return enemy.transform().position().z > 11.0f; }, 4.0f));
  EXPECT_EQ(enemy.falls(), 0);
}

TEST_F(EnemyControl, EachEnemyDrawsItsOwnTopSpeedBetweenEightyAndOneHundredPercent) {
  std::set<float> speeds;
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    UseAssets(TR_ASSETS_DIR, seed);
    LoadScene(1);
    Frames(1);
    EXPECT_FLOAT_EQ(Player()->maxSpeed, 5.0f) << "the player's runner keeps the template's";
    const std::vector<CharacterController*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 4u);
    constexpr float kTemplateSpeed = 4.6f;  // race 1's enemies (templates/runners/enemy_steady.json)
    for (const CharacterController* e : enemies) {
      EXPECT_GE(e->maxSpeed, 0.8f * kTemplateSpeed);
      EXPECT_LE(e->maxSpeed, 1.0f * kTemplateSpeed);
      speeds.insert(e->maxSpeed);
    }
  }
  EXPECT_GT(speeds.size(), 6u) << "enemies of one template draw independent factors";
}

TEST_F(EnemyControl, MoveOutsidePlayNeitherStartsNorStopsAnEnemy) {
  LoadRace("lanes_2.json");
  CharacterController& enemy = *Enemies().at(0);
  AIInput& ai = *enemy.object().GetComponent<AIInput>();
  ai.Move(true);
  EXPECT_FLOAT_EQ(enemy.targetSpeed, 0.0f) << "the countdown: no start";
  enemy.Move();
  ai.Move(false);
  EXPECT_FLOAT_EQ(enemy.targetSpeed, enemy.maxSpeed) << "the countdown: no stop either";
  // The player's Move stops its runner in the same state.
  CharacterController& player = *Player();
  player.Move();
  TouchDown();
  EXPECT_FLOAT_EQ(player.targetSpeed, 0.0f);

  enemy.Stop();
  StartRace();
  Frames(1);
  EXPECT_FLOAT_EQ(enemy.targetSpeed, enemy.maxSpeed) << "runs from the first frame of play";
  CrossFinish(*Player());  // two runners: the race ends, OnGameOver stops everyone
  ASSERT_EQ(match()->gameState, GameState::Pause);
  EXPECT_FLOAT_EQ(enemy.targetSpeed, 0.0f);
  Simulate(0.5f);
  EXPECT_FLOAT_EQ(enemy.targetSpeed, 0.0f) << "its per-frame Move no longer restarts it";
}

}  // namespace
}  // namespace tr
