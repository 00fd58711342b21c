// A long frame (a paused debugger, a dragged window) in the middle of a race: the frame clock counts it as
// at most maxFrameDelta of game time, so physics runs a bounded number of steps, runners still meet every
// hazard and the finish line one small step at a time, and timed sequences resume in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ReliabilityStage.h"
#include "platform/path/PathComponent.h"
#include "runners/CharacterController.h"

namespace tr {
namespace {

constexpr float kHitch = 5.0f;  // s, the measured length of the long frame

// Records, every physics step, how far each runner got along its path.
class StepProbe : public Component {
 public:
  std::map<const CharacterController*, float> last;
  float longestStep = 0.0f;  // units one runner moved along its path in one physics step
  int steps = 0;

 protected:
  void OnPhysicsStep() override {
    ++steps;
    std::vector<CharacterController*> runners;
    world().FindComponentsOfType(runners);
    for (const CharacterController* r : runners) {
      if (auto it = last.find(r); it != last.end()) {
        longestStep = std::max(longestStep, std::abs(r->distanceTravelled - it->second));
      }
      last[r] = r->distanceTravelled;
    }
  }
};

// Logs its timed sequence and its scheduled calls in the order they run.
class SequenceProbe : public Component {
 public:
  std::string log;

  void Start() {
    Run(Steps());
    Invoke(0.05f, [this] { log += 'c'; });
    InvokeRepeating(0.01f, 0.035f, [this] { log += 'r'; });
  }

 private:
  Sequence Steps() {
    co_await Wait{0.03f};
    log += 'a';
    co_await Wait{0.04f};
    log += 'b';
  }
};

using Hitch = test::ReliabilityStage;

TEST_F(Hitch, AFiveSecondFrameCountsAsATenthOfASecondOfPhysics) {
  LoadScene(1);
  Simulate(3.5f);
  TouchDown();
  Simulate(2.0f);
  ASSERT_NE(Player(), nullptr);
  const double before = world().time().time;
  const float distance = Player()->distanceTravelled;
  Frames(1, kHitch);
  const FrameClock& clock = engine().clock();
  EXPECT_EQ(engine().physicsStepsLastFrame(), static_cast<int>(std::lround(clock.maxFrameDelta / clock.fixedStep)));
  EXPECT_NEAR(world().time().time - before, static_cast<double>(clock.maxFrameDelta), 1e-4);
  EXPECT_LE(Player()->distanceTravelled - distance, Player()->maxSpeed * clock.maxFrameDelta + 1e-3f);
}

TEST_F(Hitch, ARaceOfLongFramesStillKnocksRunnersDownAndRecordsEveryFinish) {
  AddBot();
  LoadScene(1);
  SceneObject& probeObject = world().CreateObject("Step Probe");
  StepProbe& probe = probeObject.AddComponent<StepProbe>();
  world().RunCreation(probeObject);
  // Every frame of the race is a hitch.
  for (int frame = 0; frame < 4000 && !(match() != nullptr && match()->resultsShown()); ++frame) Frames(1, kHitch);
  ASSERT_TRUE(match() != nullptr && match()->resultsShown()) << "the race must end";
  ASSERT_GT(probe.steps, 0);
  // A full-speed runner moves 0.1 units a step: less than the thinnest hazard volume (0.35) and the
  // finish line, so no runner can step over one between two trigger checks.
  const float fastest = 5.0f * engine().clock().fixedStep;
  EXPECT_LE(probe.longestStep, fastest * 1.05f);

  int falls = 0;
  std::vector<CharacterController*> runners;
  world().FindComponentsOfType(runners);
  for (const CharacterController* r : runners) {
    falls += r->falls();
    const float length = r->path ? r->path->length() : 0.0f;
    const auto& finished = match()->finishedPlayers;
    const bool recorded = std::any_of(finished.begin(), finished.end(),
                                      [&](const Ref<SceneObject>& f) { return f.get() == &r->object(); });
    if (length > 0.0f && r->distanceTravelled >= length - 0.01f) {
      EXPECT_TRUE(recorded) << r->object().name() << " reached the end of its path but the finish never fired";
    }
  }
  EXPECT_GT(falls, 0) << "hazards still knock runners down when every frame is long";
  EXPECT_EQ(match()->finishedPlayers.size(), runners.size()) << "the last runner is appended at the end";
}

TEST_F(Hitch, TheCountdownAndScheduledCallsResumeInTheirOrder) {
  LoadScene(1);
  Frames(1);
  const double start = world().time().time;
  SceneObject& probeObject = world().CreateObject("Sequence Probe");
  SequenceProbe& probe = probeObject.AddComponent<SequenceProbe>();
  world().RunCreation(probeObject);
  probe.Start();

  Frames(1, kHitch);
  // Due at +0.01 (r), +0.03 (a), +0.045 (r), +0.05 (c), +0.07 (b), +0.08 (r): one frame, run in due order.
  EXPECT_EQ(probe.log, "rarcbr");
  ASSERT_NE(match(), nullptr);
  EXPECT_EQ(match()->gameState, GameState::Pause) << "the 3 s countdown counts game time, not the hitch";

  int hitches = 1;
  while (match()->gameState == GameState::Pause && hitches < 100) {
    Frames(1, kHitch);
    ++hitches;
  }
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
  EXPECT_NEAR(world().time().time - start, 3.0, 0.11) << "the countdown ends after 3 s of game time";
}

}  // namespace
}  // namespace tr
