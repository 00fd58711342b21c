// The start of a race talks to the player: 3-2-1-GO with a beep each, "Tap to run" whenever the runner
// waits for a fresh press (a finger held through the countdown, a revive), and a new player's first race
// says how to play. The touch rules themselves stay: the hint only tells.
#include <gtest/gtest.h>

#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "ui/StartCountdown.h"
#include "ui/TouchHint.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

// Scene numbers handed to LoadScene; the tests need a race behind the first and a bonus level
// behind the second.
constexpr int kCueRace = 1;
constexpr int kCueBonus = 7;

class StartCues : public WholeGameFixture {
 protected:
  // A player who has raced before, unless a test says otherwise.
  void LoadRace(int scene = kCueRace, bool newPlayer = false) {
    // With the flag at 1 the first-race text stays away, so a test sees either an empty hint or
    // "Tap to run".
    if (!newPlayer) prefs().SetInt(keys::kRaceHintShown, 1);
    LoadScene(scene);
  }
  // ComponentOn gives null when the object is missing, and neither helper checks for it: call them
  // only after a scene with both objects is loaded.
  std::string Countdown() { return ComponentOn<StartCountdown>("Countdown")->shown(); }
  std::string Hint() { return ComponentOn<TouchHint>("Touch Hint")->shown(); }
  void UntilPlay() {
    ASSERT_TRUE(RunUntil([&] { return match() && match()->gameState == GameState::Gameplay; }, 4.0f));
  }
};

TEST_F(StartCues, CountsThreeTwoOneGoWithABeepEach) {
  LoadRace();
  std::vector<std::string> seen;
  int beeps = 0;
  int goBeeps = 0;
  // The text is sampled once per frame and stored only when it changes, with empty samples
  // skipped: "3", "3", "", "2" is kept as "3", "2".
  while (world().time().time < 4.5) {
    Frames(1);
    const std::string now = Countdown();
    if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
  }
  for (const std::string& clip : Played()) {
    // Whole names are compared, so the "countdown_go" clip does not count as a fourth "countdown".
    beeps += clip == "countdown" ? 1 : 0;
    goBeeps += clip == "countdown_go" ? 1 : 0;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO"}));
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(goBeeps, 1);
  EXPECT_EQ(Countdown(), "") << "GO goes away";
}

TEST_F(StartCues, GoShowsWhenPlayStartsAndNotBefore) {
  LoadRace();
  while (match()->gameState != GameState::Gameplay) {
    EXPECT_NE(Countdown(), "GO") << "at " << world().time().time;
    Frames(1);
  }
  // The loop stops on the frame that switched the state; the text gets one more frame to follow.
  Frames(1);
  EXPECT_EQ(Countdown(), "GO");
}

TEST_F(StartCues, AFingerHeldThroughTheCountdownIsToldToTapAgain) {
  LoadRace();
  Frames(30);
  // The finger goes down before play starts, so at GO it is an old press and not a fresh one.
  TouchDown();
  UntilPlay();
  Frames(2);
  EXPECT_EQ(Hint(), "Tap to run");
  Simulate(2.0f);
  EXPECT_EQ(Hint(), "Tap to run") << "until the next press";
  EXPECT_FLOAT_EQ(Player()->targetSpeed, 0.0f) << "the rule stays: the held finger does not run";
  TouchUp();
  Frames(2);
  EXPECT_EQ(Hint(), "Tap to run") << "lifting is not yet a press";
  TouchDown();
  Frames(2);
  EXPECT_EQ(Hint(), "");
  EXPECT_GT(Player()->targetSpeed, 0.0f);
}

TEST_F(StartCues, NoHintForAFingerThatComesDownAfterGo) {
  LoadRace();
  UntilPlay();
  // No finger is down here: an idle runner alone must not bring up the hint.
  Frames(10);
  EXPECT_EQ(Hint(), "");
  TouchDown();
  Simulate(1.0f);
  EXPECT_EQ(Hint(), "");
  TouchUp();
  Simulate(1.0f);
  EXPECT_EQ(Hint(), "") << "a runner stopped on purpose needs no hint";
}

TEST_F(StartCues, AfterARevivePressingAgainIsAskedFor) {
  LoadRace();
  UntilPlay();
  TouchDown();
  CharacterController& runner = *Player();
  // The finger is never lifted, so the runner keeps running until something knocks it down.
  ASSERT_TRUE(RunUntil([&] { return runner.moveState == MoveState::FreeFall; }, 40.0f)) << "never fell";
  EXPECT_EQ(Hint(), "") << "not while it lies";
  ASSERT_TRUE(RunUntil([&] { return runner.moveState != MoveState::FreeFall; }, 4.0f));
  Frames(1);
  EXPECT_EQ(Hint(), "Tap to run") << "the finger held through the fall does not run it";
  // Lifting and pressing happen with no frame between them, and this must still count as a fresh
  // press.
  TouchUp();
  TouchDown();
  Frames(1);
  EXPECT_EQ(Hint(), "");
}

TEST_F(StartCues, APressWhileDownRunsAtTheReviveAndNeedsNoHint) {
  LoadRace();
  UntilPlay();
  TouchDown();
  CharacterController& runner = *Player();
  ASSERT_TRUE(RunUntil([&] { return runner.moveState == MoveState::FreeFall; }, 40.0f)) << "never fell";
  // The new press has to land while the runner is still down, which is what sets this case apart
  // from the test above.
  Simulate(1.0f);
  TouchUp();
  TouchDown();
  ASSERT_TRUE(RunUntil([&] { return runner.moveState != MoveState::FreeFall; }, 4.0f));
  Frames(2);
  EXPECT_EQ(Hint(), "");
}

TEST_F(StartCues, ANewPlayersFirstRaceSaysHowToPlayOnce) {
  LoadRace(kCueRace, true);
  UntilPlay();
  Frames(1);
  EXPECT_EQ(Hint(), "Hold to run, let go to stop");
  // The flag is already stored on the first frames of play, while the hint is still showing.
  EXPECT_EQ(prefs().GetInt(keys::kRaceHintShown, 0), 1);
  Simulate(4.0f);
  EXPECT_EQ(Hint(), "");

  // LoadScene is called directly because LoadRace would set the flag itself, and the test would no
  // longer show that the first race stored it.
  LoadScene(kCueRace);
  UntilPlay();
  Frames(1);
  EXPECT_EQ(Hint(), "") << "the second race trusts the player";
}

TEST_F(StartCues, BonusLevelCountsDownAndAsksForAFreshPress) {
  // Loaded as a new player so that the flag starts unset; otherwise the check for 0 below could
  // not hold.
  LoadRace(kCueBonus, true);
  Frames(10);
  TouchDown();
  UntilPlay();
  Frames(2);
  EXPECT_EQ(Countdown(), "GO");
  EXPECT_EQ(Hint(), "Tap to run");
  EXPECT_EQ(prefs().GetInt(keys::kRaceHintShown, 0), 0) << "the first race is still to come";
  TouchUp();
  TouchDown();
  Frames(1);
  EXPECT_EQ(Hint(), "");
}

}  // namespace
}  // namespace tr
