// What stands between the camera and the player's runner fades out while it does and comes back after; the
// fader counts the frames in which the line to the head was crossed at all and while still opaque (the
// level check's figures). The player's own figure and marker never fade.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "track/OcclusionFader.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

class Occlusion : public WholeGameFixture {
 protected:
  void SetUp() override {
    prefs().SetInt(keys::kRaceHintShown, 1);
    LoadScene(1);
    fader_ = world().FindComponentOfType<OcclusionFader>();
    ASSERT_NE(fader_, nullptr);
    fader_->countSight = true;  // nothing draws this world
    Simulate(4.0f);             // play runs; the runner stands and the camera has settled behind it
    ASSERT_EQ(match()->gameState, GameState::Gameplay);
  }
  glm::vec3 Head() { return Player()->transform().position() + glm::vec3(0.0f, fader_->headHeight, 0.0f); }
  // A wall across the line from the camera to the head, half way, as a hazard.
  MeshRenderer& WallInTheWay() {
    const glm::vec3 eye = world().mainCamera()->position();
    SceneObject* wall =
        SpawnJson({{"name", "Test Wall"},
                   {"components",
                    Json::array({Json{{"type", "Obstacle"}}, Json{{"type", "MeshRenderer"}, {"size", {3, 3, 0.3}}}})}});
    wall->transform().SetPosition((eye + Head()) * 0.5f);
    return *wall->GetComponent<MeshRenderer>();
  }
  OcclusionFader* fader_ = nullptr;
};

TEST_F(Occlusion, AHazardInTheWayFadesWhileItIsThereAndComesBack) {
  const long seen = fader_->framesSeen();
  EXPECT_EQ(fader_->framesCrossed(), 0) << "the start of race_01 is clear";
  MeshRenderer& wall = WallInTheWay();
  Frames(2);
  EXPECT_LT(wall.fade, 1.0f) << "fading at once";
  Simulate(0.3f);
  EXPECT_FLOAT_EQ(wall.fade, fader_->fadeTo);
  EXPECT_LT(wall.DrawColor().a, 0.5f) << "drawn see-through";
  const long frames = fader_->framesSeen() - seen;
  EXPECT_GE(fader_->framesCrossed(), frames - 1) << "the line was crossed the whole time";
  EXPECT_LE(fader_->framesHidden(), 4) << "hidden only while it faded out";
  EXPECT_GE(fader_->framesHidden(), 1);

  wall.transform().SetPosition(wall.transform().position() + glm::vec3(20.0f, 0.0f, 0.0f));
  Simulate(0.6f);
  EXPECT_FLOAT_EQ(wall.fade, 1.0f) << "back once out of the way";
}

TEST_F(Occlusion, ThePlayersOwnFigureNeverFades) {
  WallInTheWay();
  Simulate(0.5f);
  std::vector<MeshRenderer*> own;
  Player()->object().GetComponentsInChildren(own);
  ASSERT_FALSE(own.empty());
  for (const MeshRenderer* m : own) EXPECT_FLOAT_EQ(m->fade, 1.0f) << m->object().name();
}

TEST_F(Occlusion, NothingIsCountedWhileTheRunnerLiesOrAfterTheEnd) {
  WallInTheWay();
  Player()->Fall();
  const long seen = fader_->framesSeen();
  Simulate(0.5f);
  EXPECT_EQ(fader_->framesSeen(), seen) << "a ragdoll is not looked for";
  Player()->Revive();
  Frames(1);
  for (const Ref<SceneObject>& r : std::vector<Ref<SceneObject>>(match()->players)) {
    if (r) match()->PlayerArrived(*r);
  }
  const long ended = fader_->framesSeen();
  Simulate(0.5f);
  EXPECT_EQ(fader_->framesSeen(), ended);
}

TEST_F(Occlusion, LooksOnlyWhileTheWorldIsDrawnOrTheFramesAreCounted) {
  struct Case {
    bool drawn;
    bool counted;
    bool looks;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    engine().SetDrawn(c.drawn);
    fader_->countSight = c.counted;
    const long seen = fader_->framesSeen();
    MeshRenderer& wall = WallInTheWay();
    Simulate(0.3f);
    EXPECT_EQ(wall.fade < 1.0f, c.looks) << "drawn " << c.drawn << ", counted " << c.counted;
    EXPECT_EQ(fader_->framesSeen() > seen, c.looks) << "drawn " << c.drawn << ", counted " << c.counted;
    world().Destroy(wall.object());
    Simulate(0.1f);
  }
}

}  // namespace
}  // namespace tr
