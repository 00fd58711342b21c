/*
 * Runs the real race scene from its load through the countdown into play, and checks that the
 * player stands still until a finger goes down anew, then covers more than 4 units in 2 s.
 */
#include <gtest/gtest.h>

#include "runners/CharacterController.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

using RaceScene = GameFixture;

TEST_F(RaceScene, CountdownThenThePlayerRunsWhileTouching) {
  LoadScene(1);
  Frames(2);
  ASSERT_NE(match(), nullptr);
  EXPECT_EQ(match()->players.size(), 5u) << "one runner per lane";
  EXPECT_EQ(match()->gameState, GameState::Pause);
  TouchDown();  // a finger down during the countdown does not count
  Simulate(3.1f);
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
  ASSERT_NE(Player(), nullptr);
  EXPECT_FLOAT_EQ(Player()->targetSpeed, 0.0f);
  TouchUp();
  TouchDown();
  Simulate(2.0f);
  EXPECT_GT(Player()->distanceTravelled, 4.0f);
}

}  // namespace
}  // namespace tr
