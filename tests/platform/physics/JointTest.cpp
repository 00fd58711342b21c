#include <glm/gtc/quaternion.hpp>

#include "PhysicsScenario.h"

namespace tr::test {
namespace {

class Joints : public PhysicsScenario {
 protected:
  // An upper arm held still (kinematic) and a forearm hanging from its lower end.
  void SetUp() override {
    ColliderDesc arm;
    arm.shape = ShapeKind::Capsule;
    arm.radius = 0.1f;
    arm.height = 0.6f;
    arm.center = glm::vec3(0.0f, -0.3f, 0.0f);  // hangs down from the owner's origin (the shoulder)
    arm.motion = MotionKind::Kinematic;
    arm.pose.position = glm::vec3(0.0f, 3.0f, 0.0f);
    upper = Make(arm);
    arm.motion = MotionKind::Dynamic;
    arm.pose.position = glm::vec3(0.0f, 2.4f, 0.0f);  // elbow, right under the upper arm
    lower = Make(arm);
  }

  // Elbow pivot in world space as each body sees it.
  glm::vec3 ElbowOnUpper() const {
    return PositionOf(upper) + world.GetPose(upper)->rotation * glm::vec3(0.0f, -0.6f, 0.0f);
  }
  glm::vec3 ElbowOnLower() const { return PositionOf(lower); }

  // A ball joint `below` units down the upper arm, at the forearm's origin.
  ConeTwistJointDesc Shoulder(float below) const {
    ConeTwistJointDesc joint;
    joint.a = upper;
    joint.b = lower;
    joint.frameA = Pose{glm::vec3(0.0f, -below, 0.0f), glm::identity<glm::quat>()};
    joint.frameB = Pose{glm::vec3(0.0f), glm::identity<glm::quat>()};
    return joint;
  }

  // Pivot at the elbow, turning about the upper arm's X axis; the forearm's frame is wherever that lies now.
  HingeJointDesc Elbow() const {
    HingeJointDesc hinge;
    hinge.a = upper;
    hinge.b = lower;
    hinge.frameA = HingeFrame(glm::vec3(0.0f, -0.6f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    hinge.frameB = MatchingFrame(*world.GetPose(upper), hinge.frameA, *world.GetPose(lower));
    hinge.lowerDeg = -90.0f;
    hinge.upperDeg = 90.0f;
    return hinge;
  }

  ColliderId upper;
  ColliderId lower;
};

TEST_F(Joints, HingeKeepsTwoBodiesJoinedWhileOneSwings) {
  PhysicsError error;
  const JointId elbow = world.CreateHingeJoint(Elbow(), &error);
  ASSERT_FALSE(elbow.IsNull()) << error.message;
  EXPECT_TRUE(world.IsValid(elbow));

  world.SetAngularVelocity(lower, glm::vec3(4.0f, 0.0f, 0.0f));  // swing about the hinge axis
  for (int i = 0; i < 150; ++i) {
    StepOnce();
    ASSERT_LT(glm::length(ElbowOnLower() - ElbowOnUpper()), 0.02f) << "step " << i;
  }
  // Without the joint it falls away.
  ASSERT_TRUE(world.RemoveJoint(elbow));
  EXPECT_FALSE(world.IsValid(elbow));
  Simulate(0.5f);
  EXPECT_GT(glm::length(ElbowOnLower() - ElbowOnUpper()), 0.5f);
}

TEST_F(Joints, HingeTurnsOnlyAboutItsAxis) {
  ASSERT_FALSE(world.CreateHingeJoint(Elbow()).IsNull());
  world.SetAngularVelocity(lower, glm::vec3(0.0f, 0.0f, 4.0f));  // try to swing sideways
  Simulate(1.0f);
  // The forearm's own X axis stays on world X: no sideways swing, no twist.
  const glm::vec3 axis = world.GetPose(lower)->rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(std::abs(axis.x), 1.0f, 0.02f);
}

TEST_F(Joints, HingeLimitStopsTheSwing) {
  HingeJointDesc elbow = Elbow();
  elbow.lowerDeg = -10.0f;
  elbow.upperDeg = 10.0f;
  ASSERT_FALSE(world.CreateHingeJoint(elbow).IsNull());
  world.SetAngularVelocity(lower, glm::vec3(6.0f, 0.0f, 0.0f));
  float widest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    StepOnce();
    const glm::vec3 down = world.GetPose(lower)->rotation * glm::vec3(0.0f, -1.0f, 0.0f);
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))));
  }
  EXPECT_LT(widest, 16.0f);  // 10 degrees and a little give
}

TEST_F(Joints, ConeTwistKeepsBodiesJoined) {
  ASSERT_FALSE(world.CreateConeTwistJoint(Shoulder(0.6f)).IsNull());
  world.SetAngularVelocity(lower, glm::vec3(2.0f, 0.0f, 1.0f));
  for (int i = 0; i < 100; ++i) {
    StepOnce();
    ASSERT_LT(glm::length(ElbowOnLower() - ElbowOnUpper()), 0.02f) << "step " << i;
  }
}

TEST_F(Joints, JoinedBodiesDoNotCollide) {
  // The forearm starts inside the upper arm, hanging straight down from a ball joint near the shoulder.
  // If the two collided, the contact would shove it out sideways; joined, it hangs still.
  world.SetPose(lower, Pose{glm::vec3(0.0f, 2.9f, 0.0f), glm::identity<glm::quat>()});
  PhysicsError error;
  ASSERT_FALSE(world.CreateConeTwistJoint(Shoulder(0.1f), &error).IsNull()) << error.message;
  Simulate(1.0f);
  EXPECT_LT(glm::length(PositionOf(lower) - glm::vec3(0.0f, 2.9f, 0.0f)), 0.01f);
  EXPECT_LT(glm::length(*world.AngularVelocity(lower)), 0.05f);
}

TEST_F(Joints, RagdollFallsWhenItsAnchorTurnsDynamic) {
  ASSERT_FALSE(world.CreateHingeJoint(Elbow()).IsNull());
  Simulate(0.2f);
  ASSERT_TRUE(world.SetMotion(upper, MotionKind::Dynamic));
  Simulate(0.5f);
  EXPECT_LT(PositionOf(upper).y, 2.0f);
  EXPECT_LT(glm::length(ElbowOnLower() - ElbowOnUpper()), 0.02f);
}

TEST_F(Joints, RemovingABodyRemovesItsJoints) {
  const JointId elbow = world.CreateHingeJoint(Elbow());
  ASSERT_TRUE(world.RemoveCollider(upper));
  EXPECT_FALSE(world.IsValid(elbow));
  EXPECT_FALSE(world.RemoveJoint(elbow));
  Simulate(0.2f);  // the lone forearm simply falls
  EXPECT_LT(PositionOf(lower).y, 2.3f);
}

TEST_F(Joints, DisablingABodyTakesItsJointOutUntilEnabled) {
  const JointId elbow = world.CreateHingeJoint(Elbow());
  world.SetEnabled(lower, false);
  Simulate(0.2f);
  world.SetEnabled(lower, true);
  EXPECT_TRUE(world.IsValid(elbow));
  world.SetAngularVelocity(lower, glm::vec3(3.0f, 0.0f, 0.0f));
  Simulate(0.5f);
  EXPECT_LT(glm::length(ElbowOnLower() - ElbowOnUpper()), 0.02f);
}

TEST_F(Joints, BadJointsAreRefusedWithAReason) {
  const ColliderId wall = Box(glm::vec3(5.0f), glm::vec3(1.0f), MotionKind::Static);
  struct Case {
    const char* name;
    HingeJointDesc desc;
    const char* mentions;
  };
  HingeJointDesc same = Elbow();
  same.b = upper;
  HingeJointDesc onStatic = Elbow();
  onStatic.b = wall;
  HingeJointDesc unknown = Elbow();
  unknown.a = ColliderId{77, 3};
  HingeJointDesc badFrame = Elbow();
  badFrame.frameA.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  const Case cases[] = {{"same body", same, "same"},
                        {"static body", onStatic, "static"},
                        {"unknown id", unknown, "'a'"},
                        {"zero rotation", badFrame, "frameA"}};
  for (const Case& c : cases) {
    PhysicsError error;
    EXPECT_TRUE(world.CreateHingeJoint(c.desc, &error).IsNull()) << c.name;
    EXPECT_NE(error.message.find(c.mentions), std::string::npos) << c.name << ": " << error.message;
  }
  ConeTwistJointDesc wide;
  wide.a = upper;
  wide.b = lower;
  wide.swing1Deg = 200.0f;
  PhysicsError error;
  EXPECT_TRUE(world.CreateConeTwistJoint(wide, &error).IsNull());
  EXPECT_NE(error.message.find("swing1Deg"), std::string::npos) << error.message;
}

TEST(JointFrames, FramesPointTheirAxisAndMatchAcrossBodies) {
  // Includes the axis each frame starts on and its opposite, where a shortest arc is ambiguous.
  const glm::vec3 axes[] = {{1, 0, 0}, {0, 0, -3}, {-1, 0, 0}, {0, -1, 0}};
  const glm::vec3 hingeAxis(0.0f, 0.0f, 1.0f);
  const glm::vec3 twistAxis(1.0f, 0.0f, 0.0f);
  for (const glm::vec3 axis : axes) {
    const glm::vec3 unit = glm::normalize(axis);
    EXPECT_LT(glm::length(HingeFrame(glm::vec3(0.0f), axis).rotation * hingeAxis - unit), 1e-5f);
    EXPECT_LT(glm::length(ConeTwistFrame(glm::vec3(0.0f), axis).rotation * twistAxis - unit), 1e-5f);
  }
  const Pose ownerA{glm::vec3(1.0f, 2.0f, 3.0f), glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f)))};
  const Pose ownerB{glm::vec3(-2.0f, 0.5f, 1.0f), glm::angleAxis(-1.2f, glm::vec3(0.0f, 0.0f, 1.0f))};
  const Pose frameA = ConeTwistFrame(glm::vec3(0.2f, -0.4f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f));
  const Pose frameB = MatchingFrame(ownerA, frameA, ownerB);
  const glm::vec3 worldA = ownerA.position + ownerA.rotation * frameA.position;
  const glm::vec3 worldB = ownerB.position + ownerB.rotation * frameB.position;
  EXPECT_LT(glm::length(worldA - worldB), 1e-5f);
  const glm::quat rotationA = ownerA.rotation * frameA.rotation;
  const glm::quat rotationB = ownerB.rotation * frameB.rotation;
  EXPECT_NEAR(std::abs(glm::dot(rotationA, rotationB)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace tr::test
