/*
 * Checks that the layer matrix decides which colliders meet, both for solid contacts and for
 * trigger events. Each test gets a fresh fixture and so a world with every pair it uses still on,
 * switches pairs off or moves a collider between layers, then steps the world and looks at
 * positions or at the trigger events the steps return. Events stand for new overlaps, so a step's
 * count shows when a pair starts to meet.
 */
#include "PhysicsScenario.h"

namespace tr::test {
namespace {

constexpr int kCrowd = 10;

using Layers = PhysicsScenario;

TEST_F(Layers, MatrixIsSymmetricAndOnByDefault) {
  EXPECT_TRUE(world.LayersInteract(0, 31));
  EXPECT_TRUE(world.SetLayersInteract(kRunners, kHazards, false));
  EXPECT_FALSE(world.LayersInteract(kRunners, kHazards));
  EXPECT_FALSE(world.LayersInteract(kHazards, kRunners));
  EXPECT_TRUE(world.LayersInteract(kRunners, kRunners));
  // Layers run from 0 to 31: a setter given -1 or 32 refuses, and a query for layer 32 answers
  // false even though pairs start out on.
  EXPECT_FALSE(world.SetLayersInteract(-1, 0, false));
  EXPECT_FALSE(world.SetLayersInteract(0, 32, false));
  EXPECT_FALSE(world.LayersInteract(0, 32));
}

TEST_F(Layers, ExcludedPairHasNoContacts) {
  world.SetLayersInteract(kRunners, kHazards, false);
  Floor(kHazards);
  const ColliderId ghost = Box(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.3f), MotionKind::Dynamic, false, kRunners);
  // The control: on layer 0 it still meets the floor and rests with its centre one half extent,
  // 0.3, up, so the ghost's fall is due to the matrix alone.
  const ColliderId crate = Box(glm::vec3(2.0f, 1.0f, 0.0f), glm::vec3(0.3f), MotionKind::Dynamic, false, 0);
  Simulate(1.0f);
  EXPECT_LT(PositionOf(ghost).y, -1.0f);  // fell through the floor
  EXPECT_NEAR(PositionOf(crate).y, 0.3f, 0.05f);
}

TEST_F(Layers, ExcludedPairHasNoTriggerEventsUntilTurnedBackOn) {
  world.SetLayersInteract(kRunners, kHazards, false);
  Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static, true, kHazards);
  const ColliderId runner = Capsule(glm::vec3(-3.0f, 0.0f, 0.0f), MotionKind::Kinematic, false, kRunners);
  // Carries the runner from x = -3 into the box, which spans -1 to 1, so the overlap exists before
  // the pair is turned on.
  world.MovePosition(runner, glm::vec3(0.0f, -0.5f, 0.0f));
  EXPECT_TRUE(Simulate(0.2f).empty());

  // Turned on while the two already overlap: that is a new overlap.
  world.SetLayersInteract(kRunners, kHazards, true);
  EXPECT_EQ(StepOnce().size(), 1u);
  // A lasting overlap is reported once, not at each step.
  EXPECT_TRUE(Simulate(0.2f).empty());
  // Off and on again while overlapping: another entry.
  world.SetLayersInteract(kRunners, kHazards, false);
  // Turning the pair off ends the overlap without an event.
  EXPECT_TRUE(Simulate(0.1f).empty());
  world.SetLayersInteract(kRunners, kHazards, true);
  EXPECT_EQ(StepOnce().size(), 1u);
}

TEST_F(Layers, MovingAColliderToAnotherLayerFollowsTheMatrix) {
  world.SetLayersInteract(kCrowd, kHazards, false);
  Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static, true, kHazards);
  const ColliderId runner = Capsule(glm::vec3(0.0f, -0.5f, 0.0f), MotionKind::Kinematic, false, kCrowd);
  EXPECT_TRUE(Simulate(0.1f).empty());
  ASSERT_TRUE(world.SetLayer(runner, kRunners));
  EXPECT_EQ(world.Layer(runner), kRunners);
  EXPECT_EQ(StepOnce().size(), 1u);
  EXPECT_FALSE(world.SetLayer(runner, 40));
}

TEST_F(Layers, CrowdLayerOffAgainstItselfStillMeetsTriggersOnOtherLayers) {
  world.SetLayersInteract(kCrowd, kCrowd, false);
  Box(glm::vec3(0.0f), glm::vec3(2.0f), MotionKind::Static, true, kHazards);
  const ColliderId crowdTrigger = Box(glm::vec3(0.0f), glm::vec3(2.0f), MotionKind::Static, true, kCrowd);
  for (int i = 0; i < 5; ++i) {
    Capsule(glm::vec3(0.2f * static_cast<float>(i), 0.0f, 0.0f), MotionKind::Kinematic, false, kCrowd);
  }
  const std::vector<TriggerEvent> events = StepOnce();
  // Five runners enter the hazard; the crowd-layer trigger meets only the hazard trigger, no runner.
  ASSERT_EQ(events.size(), 6u);
  int withCrowdTrigger = 0;
  for (const TriggerEvent& event : events) {
    // Two triggers that meet give one event, so the crowd trigger may stand on either side of it.
    if (event.trigger == crowdTrigger || event.other == crowdTrigger) ++withCrowdTrigger;
  }
  EXPECT_EQ(withCrowdTrigger, 1);
}

}  // namespace
}  // namespace tr::test
