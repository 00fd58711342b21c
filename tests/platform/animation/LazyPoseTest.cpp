// A headless engine poses a figure's bones only while physics watches them (a simulated collider on a
// bone or below one). A bone that rests unposed takes the pose its animation has reached the moment its
// body wakes; and an engine that draws poses every figure every frame.
// figures.json: two figures playing the same looping clip on their "Arm" — the Sleeper's arm is a
// kinematic ragdoll part on the dormant layer, the Watched arm carries a trigger volume one bone below.
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

class LazyPose : public GameFixture {
 protected:
  void SetUp() override {
    UseAssets(TR_SOURCE_DIR "/tests/data/posing");
    LoadSceneFile("scenes/figures.json");
    Frames(10);  // a sixth of the way through the wave
  }
  Transform& Arm(const char* figure) { return Find(figure)->FindChild("Arm")->transform(); }
  static float Angle(const glm::quat& a, const glm::quat& b) { return 1.0f - std::abs(glm::dot(a, b)); }
};

constexpr glm::quat kRest{1.0f, 0.0f, 0.0f, 0.0f};

TEST_F(LazyPose, AWatchedBoneIsPosedAndAnUnwatchedOneIsNot) {
  EXPECT_GT(Angle(Arm("Watched").localRotation(), kRest), 1e-3f) << "its trigger below keeps it posed";
  EXPECT_EQ(Arm("Sleeper").localRotation(), kRest) << "a resting ragdoll part is left alone";
  const glm::quat before = Arm("Watched").localRotation();
  Frames(5);
  EXPECT_GT(Angle(Arm("Watched").localRotation(), before), 1e-4f) << "posed again every frame";
}

TEST_F(LazyPose, ABodyWakesInThePoseItsAnimationHasReached) {
  Physics(world())->SetDrawn(true);  // a headless world leaves a fallen figure's parts at rest
  Rigidbody* body = Arm("Sleeper").object().GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->SetKinematic(false);
  EXPECT_LT(Angle(Arm("Sleeper").localRotation(), Arm("Watched").localRotation()), 1e-6f);
  const Collider* collider = Arm("Sleeper").object().GetComponent<Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->dormant());
  const auto pose = Physics(world())->physicsWorld().GetPose(collider->id());
  ASSERT_TRUE(pose.has_value());
  EXPECT_NEAR(glm::length(pose->position - Arm("Sleeper").position()), 0.0f, 1e-5f);
  EXPECT_LT(Angle(pose->rotation, Arm("Sleeper").rotation()), 1e-6f) << "the body starts where the bone stands";
}

TEST_F(LazyPose, AnEngineThatDrawsPosesEveryFigure) {
  world().service<AnimationSystem>()->SetPoseEveryFigure(true);
  Frames(1);
  EXPECT_LT(Angle(Arm("Sleeper").localRotation(), Arm("Watched").localRotation()), 1e-6f);
}

}  // namespace
}  // namespace tr
