// A hazard knocks a runner down: 3 s as a ragdoll, then back on its lane where it fell and protected
// from hazards for 3 s; a second contact while down starts the wait over. The player's fall also stops
// the cameras until the revive.
#include <gtest/gtest.h>

#include "match/RaceStage.h"
#include "platform/physics/Rigidbody.h"
#include "runners/PlayerInput.h"

namespace tr {
namespace {

constexpr double kDown = 3.0;       // s a fallen runner lies
constexpr double kProtected = 3.0;  // s a revived runner ignores hazards
// Falls and revives are noticed by polling, so a measured 3 s wait may read anything from 2.96 to
// 3.04.
constexpr double kSlack = 0.04;     // one frame and one physics step, s

// hazard.json: two lanes, a hazard across both at z = 6 and a second one at z = 9; the enemy never looks.
class FallRevive : public RaceStage {
 protected:
  // Each test starts in play: the enemy sets off by itself, while the player's runner stands until
  // TouchDown.
  void SetUp() override {
    LoadRace("hazard.json");
    StartRace();
  }
  CharacterController& Enemy() { return *Enemies().at(0); }
  PlayerInput& PlayerDriver() { return *Player()->object().GetComponent<PlayerInput>(); }
  AIInput& EnemyDriver() { return *Enemy().object().GetComponent<AIInput>(); }

  static bool Down(const CharacterController& r) { return r.moveState == MoveState::FreeFall; }
  // The first ragdoll body speaks for the whole ragdoll. It is loose when physics moves it and
  // gravity pulls it; an empty reference counts as not loose, but an empty list makes at(0) throw.
  static bool RagdollLoose(const CharacterController& r) {
    const Rigidbody* hips = r.ragdollBodies.at(0).get();
    return hips && !hips->isKinematic && hips->useGravity;
  }
  // True only if every camera is present and switched on, so a false result means at least one is
  // off, not that all are.
  bool CamerasActive() {
    for (const Ref<VirtualCamera>& c : director()->cameras) {
      if (!c || !c->object().activeSelf()) return false;
    }
    return true;
  }
  // Lifts the hazard out of reach for a few physics steps and puts it back: a fresh contact for
  // whatever lies under it.
  void HazardComesBack() {
    Transform& hazard = Find("Hazard")->transform();
    const glm::vec3 at = hazard.position();
    hazard.SetPosition(at + glm::vec3(0.0f, 10.0f, 0.0f));
    // These frames let the physics see the hazard gone; without them the old overlap would simply
    // go on and no new contact would begin. The new contact is not felt until frames run after the
    // return, so callers wait for falls() to reach 2.
    Frames(3);
    hazard.SetPosition(at);
  }
  // Every fall plays the runner's fall sound once.
  std::size_t FallSounds() { return Played("thud").size(); }
  // The fall sounds are not told apart by runner, and the enemy may hit the hazard during a player
  // test, so the sounds are compared with the falls of both.
  int AllFalls() { return Player()->falls() + Enemy().falls(); }
};

TEST_F(FallRevive, ThePlayerLiesThreeSecondsThenStandsProtectedForThree) {
  CharacterController& runner = *Player();
  TouchDown();
  ASSERT_TRUE(RunUntil([&] { return Down(runner); }, 4.0f)) << "never reached the hazard";
  const double fellAt = now();
  EXPECT_EQ(runner.falls(), 1);
  EXPECT_TRUE(RagdollLoose(runner));
  EXPECT_FLOAT_EQ(runner.targetSpeed, 0.0f);
  EXPECT_FALSE(PlayerDriver().isProtected) << "not protected while lying";
  EXPECT_FALSE(CamerasActive());
  // The cameras are switched off at the fall itself, but the live camera is read after a frame has
  // run.
  Frames(1);
  EXPECT_EQ(LiveCamera(), nullptr) << "the view freezes while the player is down";
  // Compared again after the revive, to show that lying and getting up add no progress along the
  // lane.
  const float fellAtDistance = runner.distanceTravelled;

  ASSERT_TRUE(RunUntil([&] { return !Down(runner); }, 3.5f));
  EXPECT_NEAR(now() - fellAt, kDown, kSlack);
  // Protection is timed from the revive, not from the fall, so it ends about 6 s after the runner
  // went down.
  const double revivedAt = now();
  EXPECT_TRUE(PlayerDriver().isProtected);
  EXPECT_FALSE(RagdollLoose(runner));
  EXPECT_TRUE(CamerasActive());
  EXPECT_FLOAT_EQ(runner.distanceTravelled, fellAtDistance) << "back where it fell";
  EXPECT_FLOAT_EQ(runner.targetSpeed, 0.0f) << "stands until the next touch";
  Frames(1);
  EXPECT_NE(LiveCamera(), nullptr);

  ASSERT_TRUE(RunUntil([&] { return !PlayerDriver().isProtected; }, 3.5f));
  EXPECT_NEAR(now() - revivedAt, kProtected, kSlack);
  EXPECT_EQ(runner.falls(), 1);
  EXPECT_EQ(FallSounds(), static_cast<std::size_t>(AllFalls()));
}

TEST_F(FallRevive, ATouchWhileDownRunsOnAtTheReviveAndTheNextHazardIsIgnoredWhileProtected) {
  CharacterController& runner = *Player();
  TouchDown();
  ASSERT_TRUE(RunUntil([&] { return Down(runner); }, 4.0f));
  Simulate(1.0f);
  // The finger has been down since the start. Lifting it makes the next TouchDown a fresh press; a
  // finger merely held leaves the runner standing after the revive, as the test above shows.
  TouchUp();
  TouchDown();
  EXPECT_FLOAT_EQ(runner.targetSpeed, runner.maxSpeed) << "a touch while down sets the target";
  ASSERT_TRUE(RunUntil([&] { return !Down(runner); }, 2.5f));
  // z = 10 lies beyond the second hazard at z = 9. The 2.5 s limit is shorter than the 3 s of
  // protection, so the runner must still be protected when it gets there, and an unchanged fall
  // count means the hazard was ignored.
  ASSERT_TRUE(RunUntil([&] { return runner.transform().position().z > 10.0f; }, 2.5f))
      << "did not run on over the second hazard";
  EXPECT_TRUE(PlayerDriver().isProtected);
  EXPECT_EQ(runner.falls(), 1);
  EXPECT_TRUE(CamerasActive());
}

TEST_F(FallRevive, ASecondContactWhileThePlayerIsDownStartsTheWaitOver) {
  CharacterController& runner = *Player();
  TouchDown();
  ASSERT_TRUE(RunUntil([&] { return Down(runner); }, 4.0f));
  const double firstFall = now();
  Simulate(1.5f);
  HazardComesBack();
  ASSERT_TRUE(RunUntil([&] { return runner.falls() == 2; }, 0.2f)) << "the returning hazard was not felt";
  const double secondFall = now();
  EXPECT_FALSE(CamerasActive());

  // Runs to 0.1 s past the end of the first wait, which is more than kSlack. With a fall at 10.0
  // and a second contact at 11.6, this stops at 13.1: the first wait would have ended at 13.0, the
  // new one ends at 14.6.
  Simulate(static_cast<float>(firstFall + kDown + 0.1 - now()));
  EXPECT_TRUE(Down(runner)) << "the first wait was cancelled";
  EXPECT_FALSE(PlayerDriver().isProtected);
  EXPECT_FALSE(CamerasActive());
  ASSERT_TRUE(RunUntil([&] { return !Down(runner); }, 2.0f));
  EXPECT_NEAR(now() - secondFall, kDown, kSlack);
  EXPECT_TRUE(CamerasActive());
  EXPECT_EQ(runner.falls(), 2);
  EXPECT_EQ(FallSounds(), static_cast<std::size_t>(AllFalls()));
}

// No touch is given here, so the player's runner stays at the start and cannot switch the cameras
// off itself. That lets CamerasActive show that an enemy's fall leaves them alone.
TEST_F(FallRevive, AnEnemyFallsAndComesBackTheSameWayWithoutTouchingTheCameras) {
  CharacterController& enemy = Enemy();
  ASSERT_TRUE(RunUntil([&] { return Down(enemy); }, 4.0f)) << "the blind enemy never reached the hazard";
  const double fellAt = now();
  EXPECT_TRUE(RagdollLoose(enemy));
  EXPECT_FALSE(EnemyDriver().isProtected);
  EXPECT_TRUE(CamerasActive());
  Frames(1);
  // The target is already at top speed while the actual speed stays 0, so unlike the player the
  // enemy needs no new input to run on after the revive.
  EXPECT_FLOAT_EQ(enemy.targetSpeed, enemy.maxSpeed) << "its per-frame Move sets the target while it lies";
  EXPECT_FLOAT_EQ(enemy.currentSpeed, 0.0f);

  ASSERT_TRUE(RunUntil([&] { return !Down(enemy); }, 3.5f));
  EXPECT_NEAR(now() - fellAt, kDown, kSlack);
  const double revivedAt = now();
  EXPECT_TRUE(EnemyDriver().isProtected);
  ASSERT_TRUE(RunUntil([&] { return enemy.transform().position().z > 10.0f; }, 2.5f))
      << "did not run on over the second hazard at once";
  EXPECT_EQ(enemy.falls(), 1);
  // Part of the protection has already passed during the run to z = 10, so the length is measured
  // from revivedAt and not from this wait.
  ASSERT_TRUE(RunUntil([&] { return !EnemyDriver().isProtected; }, 3.0f));
  EXPECT_NEAR(now() - revivedAt, kProtected, kSlack);
  EXPECT_TRUE(CamerasActive());
}

TEST_F(FallRevive, ASecondContactWhileTheEnemyIsDownStartsTheWaitOver) {
  CharacterController& enemy = Enemy();
  ASSERT_TRUE(RunUntil([&] { return Down(enemy); }, 4.0f));
  const double firstFall = now();
  Simulate(2.0f);
  HazardComesBack();
  ASSERT_TRUE(RunUntil([&] { return enemy.falls() == 2; }, 0.2f));
  const double secondFall = now();
  // Stops between the two possible revives: 3.1 s after the first fall the old wait is over, while
  // the new one, begun at least 2 s after that fall, still has most of 2 s to go.
  Simulate(static_cast<float>(firstFall + kDown + 0.1 - now()));
  EXPECT_TRUE(Down(enemy));
  ASSERT_TRUE(RunUntil([&] { return !Down(enemy); }, 2.0f));
  EXPECT_NEAR(now() - secondFall, kDown, kSlack);
  EXPECT_EQ(enemy.falls(), 2);
  EXPECT_EQ(FallSounds(), static_cast<std::size_t>(AllFalls()));
}

// The volumes stay where they are and only their tags change, so this shows that the tag decides a
// fall and not the contact alone. Both are retagged because the runners pass through both.
TEST_F(FallRevive, TriggerVolumesOfOtherTagsKnockNobodyDown) {
  Find("Hazard")->SetTag("Untagged");
  Find("Second Hazard")->SetTag("Untagged");
  TouchDown();
  // Waits for both runners to get beyond z = 9, since a zero fall count proves nothing for a
  // runner that has not yet met the volumes.
  ASSERT_TRUE(RunUntil(
      [&] { return Player()->transform().position().z > 10.0f && Enemy().transform().position().z > 10.0f; }, 5.0f));
  EXPECT_EQ(AllFalls(), 0);
  EXPECT_EQ(FallSounds(), 0u);
}

}  // namespace
}  // namespace tr
