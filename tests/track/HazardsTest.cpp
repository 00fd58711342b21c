// Hazards and props of the track: the spikes' beat, the rotating bar, the animated hazard's start, the
// billboard, and the obstacles that switch their parts off when the match ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/RaceStage.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/Rigidbody.h"
#include "runners/BonusCharacterController.h"
#include "track/Hazards.h"

namespace tr {
namespace {

using Hazards = RaceStage;

// Heading of a rotation about world up, degrees: 0 along +Z, 90 along +X.
float Yaw(const glm::quat& r) {
  const glm::vec3 f = r * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(f.x, f.z));
}
float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

struct Beat {
  const char* spikes;
  std::vector<double> changes;  // s after the scene was created
};

// track.json: spikes with attackTime 2 and beginAt 0.25, 1 and 0.
TEST_F(Hazards, SpikesChangeOnTheirBeatFromTheMomentTheLevelIsCreated) {
  UseAssets(TR_SOURCE_DIR "/tests/data/race");
  LoadSceneFile("scenes/track.json");  // created at game time 0
  const Beat beats[] = {
      {"Spikes Quarter", {0.5, 2.5, 4.5}}, {"Spikes Whole", {2.0, 4.0}}, {"Spikes Zero", {0.0, 2.0, 4.0}}};
  std::vector<AnimationController*> anims;
  std::vector<bool> last;
  std::vector<std::vector<double>> seen(std::size(beats));
  for (const Beat& b : beats) {
    anims.push_back(Find(b.spikes)->GetComponent<AnimationController>());
    last.push_back(anims.back()->GetBool("Active"));
  }
  while (now() < 5.0) {
    Frames(1);
    for (std::size_t i = 0; i < anims.size(); ++i) {
      const bool active = anims[i]->GetBool("Active");
      if (active != last[i]) seen[i].push_back(now());
      last[i] = active;
    }
  }
  for (std::size_t i = 0; i < std::size(beats); ++i) {
    SCOPED_TRACE(beats[i].spikes);
    ASSERT_EQ(seen[i].size(), beats[i].changes.size());
    for (std::size_t k = 0; k < seen[i].size(); ++k) {
      // A change due at t shows in the first frame that reaches t.
      EXPECT_GE(seen[i][k], beats[i].changes[k] - 1e-6);
      EXPECT_LT(seen[i][k], beats[i].changes[k] + static_cast<double>(kFrame) + 1e-6);
    }
  }
}

TEST_F(Hazards, RotatingTurnsBySpeedTimesFrameTimeEitherWay) {
  LoadRace("track.json");
  Rigidbody& bar = *Find("Bar")->FindChild("Arm")->GetComponent<Rigidbody>();            // speed -40
  Rigidbody& tilted = *Find("Tilted Bar")->FindChild("Arm")->GetComponent<Rigidbody>();  // speed 40, tilted 30°
  const auto tiltOf = [](const Rigidbody& b) {
    return glm::degrees(
        std::acos(glm::clamp(glm::dot(b.rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
  };
  for (const float frame : {kFrame, 2.0f * kFrame, 0.02f}) {
    SCOPED_TRACE(frame);
    const float barBefore = Yaw(bar.rotation());
    const float tiltedBefore = Yaw(tilted.rotation());
    Frames(1, frame);
    EXPECT_NEAR(Turned(barBefore, Yaw(bar.rotation())), -40.0f * frame, 1e-3f);
    EXPECT_NEAR(Turned(tiltedBefore, Yaw(tilted.rotation())), 40.0f * frame, 1e-3f);
    EXPECT_NEAR(tiltOf(tilted), 30.0f, 1e-2f) << "turns about the world's vertical only";
  }
  // Over many frames the physics world carries the turn out: 9 s at 40°/s is a full turn.
  const float start = Yaw(bar.rotation());
  Simulate(4.5f);
  EXPECT_NEAR(std::abs(Turned(start, Yaw(bar.transform().rotation()))), 180.0f, 1.0f);
}

TEST_F(Hazards, AnimationTimeStartsActionAtItsPointOfTheCycle) {
  LoadRace("track.json");
  AnimationController& swing = *Find("Swing")->GetComponent<AnimationController>();
  EXPECT_TRUE(swing.IsInState("Action"));
  ASSERT_NE(swing.animator(), nullptr);
  // One frame has passed since creation: half-way plus one frame of a 2 s cycle.
  EXPECT_NEAR(swing.animator()->NormalizedTime(0), 0.5f + kFrame / 2.0f, 1e-3f);
}

TEST_F(Hazards, ObstaclesSwitchTheirListedPartsOffWhenTheRaceEnds) {
  LoadRace("track.json");
  Obstacle& spare = *Find("Spare Bar")->GetComponent<Obstacle>();
  spare.SetEnabled(false);  // disabled before the end: switches nothing off
  StartRace();
  Transform& sign = Find("Sign")->transform();
  const Transform* camera = world().mainCamera();
  ASSERT_NE(camera, nullptr);
  Frames(2);
  const glm::vec3 toCamera = glm::normalize(camera->position() - sign.position());
  EXPECT_GT(glm::dot(sign.forward(), toCamera), 0.999f) << "the billboard faces the camera";

  const std::vector<Component*> listed = {Find("Bar")->GetComponent<Rotating>(),
                                          Find("Tilted Bar")->GetComponent<Rotating>(),
                                          Find("Spikes Quarter")->GetComponent<AnimationController>(),
                                          Find("Spikes Zero")->GetComponent<AnimationController>(),
                                          Find("Sign")->GetComponent<Billboard>(),
                                          Find("Swing")->GetComponent<AnimationController>()};
  for (const Component* c : listed) EXPECT_TRUE(c->enabled());

  CrossFinish(*Enemies().at(0));  // two lanes: the race ends
  ASSERT_EQ(match()->gameState, GameState::Pause);
  for (const Component* c : listed) EXPECT_FALSE(c->enabled()) << c->object().name() << " " << c->typeName();
  EXPECT_TRUE(Find("Spare Bar")->GetComponent<Rotating>()->enabled());

  const Rigidbody& bar = *Find("Bar")->FindChild("Arm")->GetComponent<Rigidbody>();
  const Rigidbody& spareBar = *Find("Spare Bar")->FindChild("Arm")->GetComponent<Rigidbody>();
  const float barAt = Yaw(bar.rotation());
  const float spareAt = Yaw(spareBar.rotation());
  Simulate(0.5f);
  EXPECT_NEAR(Turned(barAt, Yaw(bar.rotation())), 0.0f, 1e-4f) << "a switched-off bar stands still";
  EXPECT_GT(std::abs(Turned(spareAt, Yaw(spareBar.rotation()))), 10.0f);
}

TEST_F(Hazards, ObstaclesSwitchOffAtTheEndOfABonusLevelToo) {
  LoadRace("bonus.json");
  StartRace();
  Rotating& bar = *Find("Bar")->GetComponent<Rotating>();
  EXPECT_TRUE(bar.enabled());
  BonusCharacterController* crowd = BonusCharacterController::instance.get();
  ASSERT_NE(crowd, nullptr);
  ASSERT_FALSE(crowd->bonusCharacters.empty());
  CrossFinish(*crowd->bonusCharacters.front()->characterController);  // the first arrival ends a bonus level
  ASSERT_EQ(match()->gameState, GameState::Pause);
  EXPECT_FALSE(bar.enabled());
}

}  // namespace
}  // namespace tr
