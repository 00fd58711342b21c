// The camera director: which angle is live (by the names of the cameras' objects), what the first three
// cameras follow, tracking switched off and on, the bonus level's crowd framing, one director per scene.
#include <gtest/gtest.h>

#include <cstddef>

#include "match/RaceStage.h"
#include "platform/camera/TargetGroup.h"

namespace tr {
namespace {

using CameraDirector = RaceStage;

std::vector<int> Priorities(const CameraController& director) {
  std::vector<int> out;
  for (const Ref<VirtualCamera>& c : director.cameras) out.push_back(c ? c->priority() : -1);
  return out;
}

// cameras.json: cameras named Back, Side, Top and a second Side whose own targets are the "Marker";
// no camera is named Win. The director starts on Top.
TEST_F(CameraDirector, SwitchCameraRaisesEveryCameraNamedAfterTheAngle) {
  LoadRace("cameras.json");
  ASSERT_NE(director(), nullptr);
  EXPECT_EQ(Priorities(*director()), (std::vector<int>{0, 0, 1, 0})) << "set up with its own angle";
  Frames(1);
  EXPECT_EQ(LiveCamera(), director()->cameras[2].get());

  struct Case {
    CameraAngle angle;
    std::vector<int> priorities;
  };
  for (const Case& c : {Case{CameraAngle::Back, {1, 0, 0, 0}}, Case{CameraAngle::Side, {0, 1, 0, 1}},
                        Case{CameraAngle::Win, {0, 0, 0, 0}}, Case{CameraAngle::Top, {0, 0, 1, 0}}}) {
    SCOPED_TRACE(EnumName(c.angle));
    director()->SwitchCamera(c.angle);
    EXPECT_EQ(Priorities(*director()), c.priorities);
    Frames(1);
    ASSERT_NE(LiveCamera(), nullptr) << "among equal priorities the package still picks one";
    if (c.angle == CameraAngle::Back || c.angle == CameraAngle::Top) {
      EXPECT_EQ(LiveCamera()->object().name(), EnumName(c.angle));
    }
  }
}

TEST_F(CameraDirector, OnlyTheFirstThreeCamerasFollowTheTarget) {
  LoadRace("cameras.json");
  Transform* player = &Player()->transform();
  Transform* marker = &Find("Marker")->transform();
  EXPECT_EQ(director()->GetTarget(), player) << "the match aims the cameras at the player's runner";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(director()->cameras[i]->follow.get(), player);
    EXPECT_EQ(director()->cameras[i]->lookAt.get(), player);
  }
  EXPECT_EQ(director()->cameras[3]->follow.get(), marker) << "the fourth keeps its own target";
  EXPECT_EQ(director()->cameras[3]->lookAt.get(), marker);

  StartRace();
  CrossFinish(*Player());  // alone on the track: the race ends, the cameras let go
  ASSERT_EQ(match()->gameState, GameState::Pause);
  EXPECT_EQ(director()->GetTarget(), nullptr);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(director()->cameras[i]->follow.get(), nullptr);
    EXPECT_EQ(director()->cameras[i]->lookAt.get(), nullptr);
  }
  EXPECT_EQ(director()->cameras[3]->follow.get(), marker);
  const glm::vec3 view = director()->cameras[2]->transform().position();
  Simulate(0.5f);
  EXPECT_EQ(director()->cameras[2]->transform().position(), view) << "with nothing to follow it stays put";
}

TEST_F(CameraDirector, StopTrackingFreezesTheViewAndStartTrackingShowsTheAngleChosenMeanwhile) {
  LoadRace("cameras.json");
  Frames(1);
  ASSERT_NE(LiveCamera(), nullptr);
  director()->StopTracking();
  for (const Ref<VirtualCamera>& c : director()->cameras) EXPECT_FALSE(c->object().activeSelf());
  Frames(1);
  EXPECT_EQ(LiveCamera(), nullptr);
  director()->SwitchCamera(CameraAngle::Back);
  Frames(1);
  EXPECT_EQ(LiveCamera(), nullptr);
  director()->StartTracking();
  for (const Ref<VirtualCamera>& c : director()->cameras) EXPECT_TRUE(c->object().activeSelf());
  Frames(1);
  EXPECT_EQ(LiveCamera(), director()->cameras[0].get());
}

TEST_F(CameraDirector, ASecondDirectorAndASecondMatchControllerStepAside) {
  LoadRace("cameras.json");
  EXPECT_EQ(Find("Second Director"), nullptr);
  EXPECT_EQ(Find("Second Manager"), nullptr);
  ASSERT_NE(director(), nullptr);
  EXPECT_EQ(director()->object().name(), "Director");
  ASSERT_NE(match(), nullptr);
  EXPECT_EQ(match()->object().name(), "Game Manager");
  EXPECT_EQ(match()->players.size(), 1u);
}

// bonus.json: a crowd of three, the scene's target group "Crowd Group", the usual four cameras.
TEST_F(CameraDirector, ABonusLevelFramesTheCrowdsGroupWithTheFirstThreeCameras) {
  LoadRace("bonus.json");
  Frames(1);
  Transform* group = &Find("Crowd Group")->transform();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(director()->cameras[i]->follow.get(), group);
    EXPECT_EQ(director()->cameras[i]->lookAt.get(), group);
  }
  EXPECT_EQ(director()->cameras[3]->follow.get(), nullptr);
  EXPECT_EQ(Find("Crowd Group")->GetComponent<TargetGroup>()->memberCount(), 3u);
  EXPECT_EQ(director()->GetTarget(), nullptr) << "no single runner is the target";
}

}  // namespace
}  // namespace tr
