// Trigger zones of the track: camera events (only the player's runner, once each), the finish line's
// reports, and the jump and ladder zones that act once on every runner.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/RaceStage.h"
#include "platform/animation/AnimationController.h"
#include "track/TrackEvents.h"

namespace tr {
namespace {

using TrackEvents = RaceStage;

// Gives one entry per camera in the director's order, with -1 for an empty reference, so comparing
// with a four-element list also checks how many cameras there are.
std::vector<int> Priorities(const CameraController& director) {
  std::vector<int> out;
  for (const Ref<VirtualCamera>& c : director.cameras) out.push_back(c ? c->priority() : -1);
  return out;
}

// Compares by address, so the result tells a runner the zone never acted on (0) from one listed
// once (1) or listed twice (2).
std::size_t TimesListed(const ActionTrigger& zone, const CharacterController& runner) {
  return static_cast<std::size_t>(std::count_if(zone.runners.begin(), zone.runners.end(),
                                                [&](const Ref<CharacterController>& r) { return r.get() == &runner; }));
}

// track.json: camera events at 5 (Side) and 12 (Top) on the event path; their template says Back.
TEST_F(TrackEvents, PathEventsHandsEachTriggerTheAngleOfItsEvent) {
  LoadRace("track.json");
  EXPECT_EQ(Find("Event 1")->GetComponent<EventTrigger>()->cameraAngle, CameraAngle::Side);
  EXPECT_EQ(Find("Event 2")->GetComponent<EventTrigger>()->cameraAngle, CameraAngle::Top);
}

TEST_F(TrackEvents, OnlyThePlayersRunnerSwitchesTheCameraAndEachEventActsOnce) {
  LoadRace("track.json");
  StartRace();
  // Positions follow the director's camera list, and the chosen camera holds 1 while the others
  // hold 0. Index 2 is the Top camera, which the live camera check below relies on.
  const std::vector<int> back = {1, 0, 0, 0};
  const std::vector<int> side = {0, 1, 0, 0};
  const std::vector<int> top = {0, 0, 1, 0};
  ASSERT_EQ(Priorities(*director()), back);

  CharacterController& enemy = *Enemies().at(0);  // runs at once and never looks ahead
  // 13 lies past both events, at 5 and 12, so the enemy has met each trigger before the priorities
  // are compared.
  ASSERT_TRUE(RunUntil([&] { return enemy.transform().position().z > 13.0f; }, 5.0f));
  EXPECT_EQ(Priorities(*director()), back) << "enemies pass camera events unnoticed";
  // An event that has acted is disabled, so this shows the enemy did not use it up before the
  // player arrives.
  EXPECT_TRUE(Find("Event 1")->GetComponent<EventTrigger>()->enabled());

  CharacterController& player = *Player();
  Place(player, 3.0f);
  TouchDown();
  ASSERT_TRUE(RunUntil([&] { return player.transform().position().z > 6.0f; }, 2.0f));
  EXPECT_EQ(Priorities(*director()), side);
  EXPECT_FALSE(Find("Event 1")->GetComponent<EventTrigger>()->enabled());
  ASSERT_TRUE(RunUntil([&] { return player.transform().position().z > 13.0f; }, 3.0f));
  EXPECT_EQ(Priorities(*director()), top);
  Frames(1);
  EXPECT_EQ(LiveCamera(), director()->cameras[2].get());

  // Back is restored first, so that a second firing of the Side event at 5 would show as a changed
  // list when the player runs from 2 to 6 again.
  director()->SwitchCamera(CameraAngle::Back);
  Place(player, 2.0f);
  ASSERT_TRUE(RunUntil([&] { return player.transform().position().z > 6.0f; }, 2.0f));
  EXPECT_EQ(Priorities(*director()), back) << "a camera event acts once";
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
}

TEST_F(TrackEvents, TheFinishReportsPlayersAndEnemiesButNotObstacles) {
  // With two lanes the first arrival ends the race; four leave room for a second finisher to be
  // recorded.
  LoadRace("lanes_4.json");
  StartRace();
  const std::vector<CharacterController*> enemies = Enemies();
  enemies[0]->object().SetTag("Obstacle");
  CrossFinish(*enemies[0]);
  // Without this check the empty finisher list below could simply mean that the runner missed the
  // line.
  EXPECT_FLOAT_EQ(enemies[0]->maxSpeed, 0.0f) << "it did meet the line: it dances";
  EXPECT_TRUE(match()->finishedPlayers.empty());
  EXPECT_EQ(match()->players.size(), 4u);

  CrossFinish(*enemies[1]);
  ASSERT_EQ(match()->finishedPlayers.size(), 1u);
  EXPECT_EQ(match()->finishedPlayers[0].get(), &enemies[1]->object());
  EXPECT_TRUE(enemies[1]->anim->GetBool("isDancing"));
  CrossFinish(*Player());
  ASSERT_EQ(match()->finishedPlayers.size(), 2u);
  EXPECT_EQ(match()->finishedPlayers[1].get(), &Player()->object());
}

// zones.json: a jump zone at 6, a ladder from 16 (entry) to 22 (exit); the enemy never looks ahead.
TEST_F(TrackEvents, AJumpZoneActsOnceOnEveryRunner) {
  LoadRace("zones.json");
  StartRace();
  TouchDown();
  const ActionTrigger& zone = *Find("Jump Zone")->GetComponent<ActionTrigger>();
  CharacterController& player = *Player();
  CharacterController& enemy = *Enemies().at(0);
  ASSERT_TRUE(
      RunUntil([&] { return player.transform().position().z > 8.0f && enemy.transform().position().z > 8.0f; }, 5.0f));
  EXPECT_EQ(TimesListed(zone, player), 1u);
  EXPECT_EQ(TimesListed(zone, enemy), 1u);
  EXPECT_EQ(zone.runners.size(), 2u) << "colliders without a runner (ragdoll parts) are not runners";
  // Both runners must have control back before the second pass, or the tail of the first jump
  // would be taken for a new one.
  ASSERT_TRUE(RunUntil([&] { return player.hasControl && enemy.hasControl; }, 1.0f));

  // Back before the zone and through it again: no second jump.
  Place(player, 3.0f);
  bool lostControl = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Latched at every poll, because a jump that began and ended before z reached 8 would
        // leave no trace in a single check afterwards.
        lostControl = lostControl || !player.hasControl || player.anim->IsInState("Jump");
        return player.transform().position().z > 8.0f;
      },
      2.0f));
  EXPECT_FALSE(lostControl);
  EXPECT_EQ(zone.runners.size(), 2u);
}

TEST_F(TrackEvents, OnALadderARunnerCoversFourTenthsOfItsDistancePerStep) {
  LoadRace("zones.json");
  StartRace();
  TouchDown();
  CharacterController& runner = *Player();
  // Distance gained over one frame, as a share of what the speed alone would give.
  const auto share = [&] {
    // Divides the distance gained by steps * speed * 0.02. At speed 5 and one step the full
    // distance is 0.1, so a gain of 0.04 gives 0.4. The frame must contain at least one physics
    // step, and the speed must be steady, since it is read after the frame.
    const float before = runner.distanceTravelled;
    const std::uint64_t steps = world().time().physicsSteps;
    Frames(1, 0.02f);
    const auto n = static_cast<float>(world().time().physicsSteps - steps);
    return (runner.distanceTravelled - before) / (n * runner.currentSpeed * 0.02f);
  };
  ASSERT_TRUE(RunUntil([&] { return runner.distanceTravelled > 12.0f; }, 5.0f));
  EXPECT_NEAR(share(), 1.0f, 0.01f);
  // Exact comparison works as the factor is expected to switch between 1 and 0.4 rather than
  // glide.
  ASSERT_TRUE(RunUntil([&] { return runner.speedFactor != 1.0f; }, 3.0f)) << "never reached the ladder";
  EXPECT_FLOAT_EQ(runner.speedFactor, 0.4f);
  EXPECT_TRUE(runner.anim->GetBool("On Ladder"));
  EXPECT_NEAR(share(), 0.4f, 0.01f);
  // Still short of the exit at 22, so the share above was measured on the ladder.
  EXPECT_LT(runner.transform().position().z, 22.0f);
  ASSERT_TRUE(RunUntil([&] { return runner.speedFactor == 1.0f; }, 5.0f)) << "never left the ladder";
  EXPECT_FALSE(runner.anim->GetBool("On Ladder"));
  EXPECT_GT(runner.transform().position().z, 21.0f);
  EXPECT_NEAR(share(), 1.0f, 0.01f);
}

TEST_F(TrackEvents, ALadderExitResetsARunnerThatNeverPassedTheEntry) {
  LoadRace("zones.json");
  CharacterController& runner = *Player();
  Place(runner, 18.0f);     // between the ends: the entry never sees it
  runner.SpeedLimit(0.4f);  // slowed as a ladder would have slowed it
  runner.anim->SetBool("On Ladder", true);
  StartRace();
  TouchDown();
  ASSERT_TRUE(RunUntil([&] { return runner.transform().position().z > 22.5f; }, 6.0f));
  EXPECT_FLOAT_EQ(runner.speedFactor, 1.0f);
  EXPECT_FALSE(runner.anim->GetBool("On Ladder"));
  // The entry never listed this runner, so the reset came from the exit alone, which does not
  // depend on the entry having acted.
  EXPECT_EQ(TimesListed(*Find("Ladder Entry")->GetComponent<ActionTrigger>(), runner), 0u);
  EXPECT_EQ(TimesListed(*Find("Ladder Exit")->GetComponent<ActionTrigger>(), runner), 1u);
}

}  // namespace
}  // namespace tr
