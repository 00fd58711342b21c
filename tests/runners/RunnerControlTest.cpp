// The path runner's control rule (Move / Stop / CheckIfHadToStop / SwitchControll) on its own and during a
// real jump, and where a runner stands on its lane.
#include <gtest/gtest.h>

#include <optional>

#include "match/RaceStage.h"
#include "platform/animation/AnimationController.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"

namespace tr {
namespace {

using RunnerControl = RaceStage;

TEST_F(RunnerControl, SwitchControllGivesControlOnlyForOne) {
  LoadRace("lanes_1.json");
  CharacterController& runner = *Player();
  for (const auto& [value, control] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}, {1, true}}) {
    runner.SwitchControll(value);
    EXPECT_EQ(runner.hasControl, control) << "SwitchControll(" << value << ")";
  }
}

TEST_F(RunnerControl, WithoutControlAStopWaitsForCheckIfHadToStop) {
  LoadRace("lanes_1.json");
  CharacterController& runner = *Player();
  runner.Move();
  ASSERT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed);
  runner.SwitchControll(0);
  runner.Stop();
  EXPECT_TRUE(runner.stopPending);
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed) << "keeps its speed while control is off";
  runner.Move();
  EXPECT_TRUE(runner.stopPending) << "a Move without control does not cancel the stop";
  runner.CheckIfHadToStop();
  EXPECT_TRUE(runner.stopPending) << "still no control: the stop stays pending";
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed);
  runner.SwitchControll(1);
  runner.CheckIfHadToStop();
  EXPECT_FALSE(runner.stopPending);
  EXPECT_FLOAT_EQ(runner.targetSpeed, 0.0f);
  runner.CheckIfHadToStop();  // nothing pending: no change
  runner.Move();
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed);
}

// The player holds the finger down into the jump zone, lifts it and puts it down again mid-air: the lift
// is kept and applied when the jump gives control back, although the finger is down by then.
TEST_F(RunnerControl, ReleaseAndPressDuringAJumpStillStopsWhenControlComesBack) {
  LoadRace("zones.json");
  StartRace();
  TouchDown();
  CharacterController& runner = *Player();
  ASSERT_TRUE(RunUntil([&] { return !runner.hasControl; }, 5.0f)) << "never reached the jump zone";
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed);
  const int variant = runner.anim->GetInteger("Jump ID");
  EXPECT_GE(variant, 0);
  EXPECT_LE(variant, 4);
  Frames(2);
  EXPECT_TRUE(runner.anim->IsInState("Jump"));

  TouchUp();
  EXPECT_TRUE(runner.stopPending);
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed) << "letting go mid-air does not stop the jump";
  TouchDown();
  EXPECT_TRUE(runner.stopPending);
  ASSERT_TRUE(RunUntil([&] { return !runner.stopPending; }, 2.0f)) << "the jump never gave control back";
  EXPECT_TRUE(runner.hasControl);
  EXPECT_FLOAT_EQ(runner.targetSpeed, 0.0f) << "the stop asked for mid-air applies, finger down or not";
  Simulate(2.0f);
  EXPECT_LT(runner.currentSpeed, 0.1f);
}

// A finger lifted just before the zone: the zone gives the top speed back, and with no stop asked for
// during the jump the runner keeps running after it.
TEST_F(RunnerControl, AJumpZoneGivesTopSpeedBackToARunnerThatIsSlowingDown) {
  LoadRace("zones.json");
  StartRace();
  TouchDown();
  CharacterController& runner = *Player();
  ASSERT_TRUE(RunUntil([&] { return runner.distanceTravelled >= 4.8f; }, 5.0f));
  TouchUp();
  EXPECT_FLOAT_EQ(runner.targetSpeed, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return !runner.hasControl; }, 2.0f)) << "stopped before the jump zone";
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed);
  EXPECT_FALSE(runner.stopPending);
  ASSERT_TRUE(RunUntil([&] { return runner.hasControl; }, 2.0f));
  Frames(2);
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed);
}

TEST_F(RunnerControl, AfterDanceMoveDoesNothingAndSpeedReadsZero) {
  LoadRace("lanes_2.json");
  StartRace();
  TouchDown();
  CharacterController& runner = *Player();
  Simulate(1.0f);
  runner.Dance();
  EXPECT_FLOAT_EQ(runner.maxSpeed, 0.0f);
  EXPECT_TRUE(runner.anim->GetBool("isDancing"));
  runner.Move();
  EXPECT_FLOAT_EQ(runner.targetSpeed, 0.0f);
  const float at = runner.distanceTravelled;
  Frames(3);
  EXPECT_FLOAT_EQ(runner.distanceTravelled, at);
  EXPECT_FLOAT_EQ(runner.anim->GetFloat("Speed"), 0.0f);
}

// Lanes of the fixture run straight along +Z for 60 units from z = 0.
TEST_F(RunnerControl, TheRunnerStandsOnItsLaneAtItsDistanceOffsetZIsNotProgress) {
  LoadRace("lanes_1.json");
  CharacterController& runner = *Player();
  const float laneX = runner.path->PointAtDistance(0.0f, EndOfPath::Stop).x;
  runner.offset = glm::vec3(0.5f, 0.0f, 2.0f);
  Place(runner, 10.0f);
  EXPECT_NEAR(runner.transform().position().z, 12.0f, 1e-3f);
  EXPECT_NEAR(runner.transform().position().x, laneX + 0.5f, 1e-2f);
  EXPECT_FLOAT_EQ(runner.GetCurrentPosNormilized(), 10.0f / runner.path->length());

  runner.offset = glm::vec3(0.0f);
  Place(runner, 75.0f);
  EXPECT_NEAR(runner.transform().position().z, 60.0f, 1e-3f) << "past the end it stays at the end point";
  EXPECT_GT(runner.GetCurrentPosNormilized(), 1.0f);
}

TEST_F(RunnerControl, ThePlayersRunnerIsNamedAfterTheSavedName) {
  for (const auto& [saved, name] : {std::pair<std::optional<std::string>, std::string>{std::nullopt, "New Player"},
                                    {std::string("Ann"), "Ann"},
                                    {std::string(), ""}}) {
    SCOPED_TRACE(name);
    prefs() = PrefsStore::InMemory();
    if (saved) prefs().SetText(keys::kPlayerName, *saved);
    LoadRace("lanes_1.json");
    EXPECT_EQ(Player()->object().name(), name);
  }
}

// The first frame measures the runner's displacement from the world origin; the next physics step turns
// it a fifth of the way toward that direction, and it keeps that facing while it stands.
TEST_F(RunnerControl, AStandingRunnerOffTheOriginTurnsOnceTowardItsLane) {
  LoadRace("lanes_2.json");
  Frames(3);
  for (CharacterController* r : AllRunners()) {
    const glm::vec3 p = r->transform().position();
    ASSERT_GT(std::abs(p.x), 0.5f);
    const glm::vec3 expected =
        glm::normalize(0.8f * glm::vec3(0, 0, 1) + 0.2f * glm::normalize(glm::vec3(p.x, 0, p.z)));
    EXPECT_GT(glm::dot(r->transform().forward(), expected), 0.9999f) << r->object().name();
  }
  const glm::vec3 facing = Player()->transform().forward();
  Simulate(1.0f);
  EXPECT_GT(glm::dot(Player()->transform().forward(), facing), 0.9999f);
}

}  // namespace
}  // namespace tr
