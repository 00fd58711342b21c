// A runner knocked down on race 1's course, with the shipped figure: its ragdoll lands, its limbs stop
// rolling, and its parts fall asleep well before the runner gets up 3 s after the fall. The world is drawn,
// as in a window: headless, the parts would lie still from the start.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "runners/CharacterController.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

class RagdollRest : public GameFixture {
 protected:
  PhysicsWorld& Physics() { return world().service<PhysicsSystem>()->physicsWorld(); }

  // The ragdoll's parts that are simulated and still awake.
  int AwakeParts(const CharacterController& runner) {
    int awake = 0;
    for (const Ref<Rigidbody>& part : runner.ragdollBodies) {
      const Collider* c = part ? part->collider() : nullptr;
      if (c && Physics().IsAwake(c->id()).value_or(false)) ++awake;
    }
    return awake;
  }
};

TEST_F(RagdollRest, AKnockedDownPlayerComesToRestAndSleepsBeforeGettingUp) {
  world().service<PhysicsSystem>()->SetDrawn(true);
  LoadScene(1);
  Simulate(3.5f);  // the countdown
  CharacterController& runner = *Player();
  ASSERT_GE(runner.ragdollBodies.size(), 10u) << "the shipped figure's ragdoll";
  TouchDown();  // run on, into the first hazard
  ASSERT_TRUE(RunUntil([&] { return runner.moveState == MoveState::FreeFall; }, 20.0f));
  const double fellAt = world().time().time;
  const Rigidbody& hips = *runner.ragdollBodies.front();
  Simulate(0.1f);
  EXPECT_GT(AwakeParts(runner), 0) << "it tumbles first";

  ASSERT_TRUE(RunUntil([&] { return AwakeParts(runner) == 0; }, 2.9f))
      << "still awake: " << AwakeParts(runner) << " of " << runner.ragdollBodies.size() << " parts";
  const double asleepAfter = world().time().time - fellAt;
  // Lying still for the last part of its time down, not wriggling until it gets up.
  EXPECT_LT(asleepAfter, 1.8);
  EXPECT_EQ(runner.moveState, MoveState::FreeFall);
  // Asleep, it stays where it lies until the revive.
  const glm::vec3 restsAt = hips.position();
  Simulate(0.3f);
  EXPECT_EQ(hips.position(), restsAt);
}

}  // namespace
}  // namespace tr
