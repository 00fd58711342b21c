/*
 * Checks that a physics step reports one event when a trigger and another collider begin to
 * overlap, and stays silent while they remain overlapped, when they part, and for two solids. The
 * tests place colliders through the scenario fixture, queue or set new positions, step the world
 * and then read the events of that step. The parameterised crossing covers pairings of motion
 * kinds and trigger flags; the later tests cover event order, sleeping bodies, slot reuse, removal
 * during the walk and disabling. Slot order matters throughout: colliders created earlier are
 * expected first, so the order of the creation calls is part of each expectation about order.
 */
#include <algorithm>

#include "PhysicsScenario.h"

namespace tr::test {
namespace {

// A mover crosses a trigger-or-solid that stays put, then comes back: two entries, so two events.
struct CrossingCase {
  // Becomes the suffix of the generated test name, so it must be unique in the table and use only
  // characters GoogleTest accepts there, such as letters and digits.
  const char* name;
  MotionKind moverMotion;
  // Each row sets this flag or stillIsTrigger, or both; with neither the pair would be solid and
  // the two expected entries would not come.
  bool moverIsTrigger;
  MotionKind stillMotion;
  bool stillIsTrigger;
};

// PhysicsScenario already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TriggerCrossing : public PhysicsScenario, public ::testing::WithParamInterface<CrossingCase> {
 protected:
  // Moves the mover the way its kind is moved in the game: kinematic bodies by MovePosition, static
  // colliders by setting their pose every step.
  void MoveTo(ColliderId mover, MotionKind motion, glm::vec3 position) {
    // Either call must come before the step whose events are checked: the kinematic target is
    // carried out by that step.
    if (motion == MotionKind::Kinematic) {
      world.MovePosition(mover, position);
    } else {
      world.SetPose(mover, Pose{position, glm::identity<glm::quat>()});
    }
  }
};

TEST_P(TriggerCrossing, OneEventPerEntryNoneWhileInside) {
  const CrossingCase& c = GetParam();
  const ColliderId still = Box(glm::vec3(0.0f), glm::vec3(1.0f), c.stillMotion, c.stillIsTrigger);
  const ColliderId mover = Box(glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.4f), c.moverMotion, c.moverIsTrigger);
  // When both are triggers this picks the still one, which was created first and so holds the
  // lower slot.
  const ColliderId trigger = c.stillIsTrigger ? still : mover;
  const ColliderId other = trigger == still ? mover : still;

  // Out to x = +5 and back to x = -5 in 0.1 steps; the shapes overlap while |x| < 1.4.
  std::vector<float> entryX;
  float x = -5.0f;
  for (int i = 0; i < 200; ++i) {
    // Steps 0 to 99 go out and 100 to 199 come back, so the mover passes right through and leaves
    // before it enters again from the other side.
    x += i < 100 ? 0.1f : -0.1f;
    MoveTo(mover, c.moverMotion, glm::vec3(x, 0.0f, 0.0f));
    const std::vector<TriggerEvent> events = StepOnce();
    ASSERT_LE(events.size(), 1u) << "step " << i;
    if (events.empty()) continue;
    EXPECT_EQ(events[0].trigger, trigger);
    EXPECT_EQ(events[0].other, other);
    // The fixture numbers user data upwards per collider, so swapped or stale values would show
    // here.
    EXPECT_EQ(events[0].triggerUserData, *world.UserData(trigger));
    EXPECT_EQ(events[0].otherUserData, *world.UserData(other));
    entryX.push_back(PositionOf(mover).x);
  }
  ASSERT_EQ(entryX.size(), 2u);
  // The half widths add up to 1.0 + 0.4 = 1.4. The tolerance accepts the grid positions -1.4 and
  // -1.3, since accumulated rounding can put the touching step on either side of the limit, but
  // not -1.5 or -1.2.
  EXPECT_NEAR(entryX[0], -1.35f, 0.06f);  // first step with x > -1.4 on the way out
  EXPECT_NEAR(entryX[1], 1.35f, 0.06f);   // first step with x < 1.4 on the way back
}

constexpr MotionKind kStatic = MotionKind::Static;
constexpr MotionKind kKinematic = MotionKind::Kinematic;

INSTANTIATE_TEST_SUITE_P(
    PairKinds, TriggerCrossing,
    ::testing::Values(CrossingCase{"KinematicIntoStaticTrigger", kKinematic, false, kStatic, true},
                      CrossingCase{"MovedStaticIntoStaticTrigger", kStatic, false, kStatic, true},
                      CrossingCase{"KinematicIntoKinematicTrigger", kKinematic, false, kKinematic, true},
                      CrossingCase{"KinematicTriggerIntoStatic", kKinematic, true, kStatic, false},
                      CrossingCase{"MovedStaticTriggerIntoKinematic", kStatic, true, kKinematic, false},
                      CrossingCase{"MovedStaticTriggerIntoStaticTrigger", kStatic, true, kStatic, true},
                      CrossingCase{"KinematicTriggerIntoKinematicTrigger", kKinematic, true, kKinematic, true}),
    [](const ::testing::TestParamInfo<CrossingCase>& param) { return std::string(param.param.name); });

using TriggerEvents = PhysicsScenario;

TEST_F(TriggerEvents, TriggerPairNamesTheLowerSlotAsTrigger) {
  const ColliderId first = Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static, true);
  const ColliderId second = Box(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(1.0f), MotionKind::Kinematic, true);
  // The higher slot is the one that moves, so the naming cannot come from which collider did the
  // entering.
  world.MovePosition(second, glm::vec3(0.5f, 0.0f, 0.0f));
  const std::vector<TriggerEvent> events = StepOnce();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].trigger, first);
  EXPECT_EQ(events[0].other, second);
}

TEST_F(TriggerEvents, DynamicBodyFallingThroughATriggerOntoTheFloorEntersOnceAndStaysQuietWhileAsleep) {
  Floor();
  // Spans y = 0 to 2, so its underside touches the floor's top; the single event expected below
  // also means that this contact is not reported.
  const ColliderId zone = Box(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f), MotionKind::Static, true);
  const ColliderId crate = Box(glm::vec3(0.0f, 6.0f, 0.0f), glm::vec3(0.3f), MotionKind::Dynamic);
  // Long enough for the crate to land and fall asleep inside the zone.
  const std::vector<TriggerEvent> events = Simulate(6.0f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].trigger, zone);
  EXPECT_EQ(events[0].other, crate);
  // The crate's half size is 0.3, so this height shows it came to rest on the floor and the
  // trigger did not hold it up.
  EXPECT_NEAR(PositionOf(crate).y, 0.3f, 0.05f);
}

TEST_F(TriggerEvents, StandingStillInsideKeepsTheOverlapUntilLeaving) {
  Floor();
  Box(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), MotionKind::Static, true);  // sits on the floor
  const ColliderId runner = Capsule(glm::vec3(-5.0f, 0.0f, 0.0f), MotionKind::Kinematic);
  // The runner and the floor are both solid, so the pair in question is the zone's bottom face
  // against the floor's top, both at y = 0.
  EXPECT_TRUE(Simulate(0.2f).empty()) << "resting on the floor face is not an overlap";

  world.MovePosition(runner, glm::vec3(0.0f));
  EXPECT_EQ(StepOnce().size(), 1u);
  EXPECT_TRUE(Simulate(1.0f).empty());  // waits inside the volume
  world.MovePosition(runner, glm::vec3(0.3f, 0.0f, 0.0f));
  EXPECT_TRUE(StepOnce().empty()) << "creeping on inside the volume is no new entry";
  world.MovePosition(runner, glm::vec3(5.0f, 0.0f, 0.0f));
  // Leaving produces no event of its own. It does end the overlap, which is why the return to x =
  // 0.5 below counts as a new entry.
  EXPECT_TRUE(StepOnce().empty());
  EXPECT_TRUE(Simulate(0.2f).empty());
  world.MovePosition(runner, glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(StepOnce().size(), 1u);
}

TEST_F(TriggerEvents, SeveralEntriesInOneStepComeOrderedByTriggerThenOther) {
  const ColliderId zoneA = Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static, true);
  const ColliderId zoneB = Box(glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(1.0f), MotionKind::Static, true);
  const ColliderId runner1 = Capsule(glm::vec3(-9.0f, 0.0f, 0.0f), MotionKind::Kinematic);
  const ColliderId runner2 = Capsule(glm::vec3(9.0f, 0.0f, 0.0f), MotionKind::Kinematic);
  Simulate(0.1f);  // the two zones overlap each other from the start: that pair is reported first
  // Runner 2 is moved first on purpose for the check: the expected order is by slot, not by the
  // order of the calls.
  world.MovePosition(runner2, glm::vec3(0.0f, -0.5f, 0.0f));
  world.MovePosition(runner1, glm::vec3(0.2f, -0.5f, 0.0f));
  const std::vector<TriggerEvent> events = StepOnce();
  // Two runners in two zones make four pairs. The runners also overlap each other, 0.2 apart with
  // radius 0.4, but that solid pair adds nothing.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].trigger, zoneA);
  EXPECT_EQ(events[0].other, runner1);
  EXPECT_EQ(events[1].trigger, zoneA);
  EXPECT_EQ(events[1].other, runner2);
  EXPECT_EQ(events[2].trigger, zoneB);
  EXPECT_EQ(events[2].other, runner1);
  EXPECT_EQ(events[3].trigger, zoneB);
  EXPECT_EQ(events[3].other, runner2);
}

TEST_F(TriggerEvents, RemovedColliderStopsReportingAndANewOneInItsSlotEntersAfresh) {
  const ColliderId zone = Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static, true);
  const ColliderId runner = Capsule(glm::vec3(0.0f, -0.5f, 0.0f), MotionKind::Kinematic);
  ASSERT_EQ(StepOnce().size(), 1u);

  ASSERT_TRUE(world.RemoveCollider(runner));
  EXPECT_TRUE(Simulate(0.2f).empty());
  EXPECT_FALSE(world.IsValid(runner));
  // A dead handle is refused with false, not applied to whatever holds the slot.
  EXPECT_FALSE(world.MovePosition(runner, glm::vec3(1.0f)));

  const ColliderId again = Capsule(glm::vec3(0.0f, -0.5f, 0.0f), MotionKind::Kinematic);
  // Equal indices with different validity mean that a handle is more than its slot number;
  // comparing indices alone would confuse the two runners.
  EXPECT_EQ(again.index, runner.index);  // the slot is reused; the old handle must stay dead
  EXPECT_FALSE(world.IsValid(runner));
  const std::vector<TriggerEvent> events = StepOnce();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].trigger, zone);
  EXPECT_EQ(events[0].other, again);
}

TEST_F(TriggerEvents, HandlersMayRemoveCollidersWhileWalkingTheEvents) {
  const ColliderId zone = Box(glm::vec3(0.0f), glm::vec3(2.0f), MotionKind::Static, true);
  std::vector<ColliderId> runners;
  for (int i = 0; i < 3; ++i) {
    runners.push_back(Capsule(glm::vec3(0.5f * static_cast<float>(i), 0.0f, 0.0f), MotionKind::Kinematic));
  }
  world.Step(kStep);
  ASSERT_EQ(world.TriggerEvents().size(), 3u);

  // The first handler removes the zone and a runner another event names; later events still read fine.
  int delivered = 0;
  // Walks the world's own list, not the copy StepOnce returns, so removals inside the loop must
  // leave that list intact.
  for (const TriggerEvent& event : world.TriggerEvents()) {
    // Events can name colliders removed by an earlier handler, so both handles are checked before
    // use. After the first delivery the zone is gone, which skips the other two events and leaves
    // the count at 1.
    if (!world.IsValid(event.trigger) || !world.IsValid(event.other)) continue;
    ++delivered;
    world.RemoveCollider(runners[2]);
    world.RemoveCollider(zone);
  }
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(Simulate(0.1f).empty());
}

TEST_F(TriggerEvents, DisabledColliderEntersAgainWhenEnabledInsideTheTrigger) {
  const ColliderId zone = Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Static, true);
  const ColliderId runner = Capsule(glm::vec3(0.0f, -0.5f, 0.0f), MotionKind::Kinematic);
  ASSERT_EQ(StepOnce().size(), 1u);
  // Disabling must forget the overlap; if it were remembered, enabling the runner at the same spot
  // would give no new event.
  ASSERT_TRUE(world.SetEnabled(runner, false));
  EXPECT_TRUE(Simulate(0.1f).empty());
  ASSERT_TRUE(world.SetEnabled(runner, true));
  const std::vector<TriggerEvent> events = StepOnce();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].trigger, zone);
  EXPECT_TRUE(Simulate(0.1f).empty());
}

TEST_F(TriggerEvents, SolidPairsNeverReportEvents) {
  Floor();
  Box(glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.5f), MotionKind::Dynamic);
  const ColliderId runner = Capsule(glm::vec3(-3.0f, 0.0f, 0.0f), MotionKind::Kinematic);
  for (int i = 0; i < 60; ++i) {
    // The runner goes from x = -3 to 2.9 in steps of 0.1, along the floor and under the falling
    // box, so solid contacts of several motion kinds are tried.
    world.MovePosition(runner, glm::vec3(-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f));
    ASSERT_TRUE(StepOnce().empty());
  }
}

}  // namespace
}  // namespace tr::test
