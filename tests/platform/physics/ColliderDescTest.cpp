/*
 * Checks collider creation from the description up to the simulated result. The first two tests
 * call CheckColliderDesc directly, without a world, and pin down which values it refuses and which
 * it accepts. The fixture tests then use a live world: a refused description must leave nothing
 * behind, dead ids must be turned away, and a thin box must keep its real surface. The last test
 * builds two worlds of its own and compares them exactly.
 */
#include <cmath>

#include "PhysicsScenario.h"

namespace tr::test {
namespace {

TEST(ColliderDescCheck, BadFieldsAreNamed) {
  struct Case {
    const char* field;
    ColliderDesc desc;
  };
  // Each case starts from a default description, which the check accepts, so the error can only
  // come from what the lambda changes. The mass cases also set the motion, because the mass of a
  // static collider is not checked.
  auto with = [](auto change) {
    ColliderDesc desc;
    change(desc);
    return desc;
  };
  const Case cases[] = {
      {"halfExtents", with([](ColliderDesc& d) { d.halfExtents.y = 0.0f; })},
      {"halfExtents", with([](ColliderDesc& d) { d.halfExtents.x = std::nanf(""); })},
      {"radius", with([](ColliderDesc& d) {
         d.shape = ShapeKind::Sphere;
         d.radius = -1.0f;
       })},
      {"height", with([](ColliderDesc& d) {
         d.shape = ShapeKind::Capsule;
         d.height = 0.0f;
       })},
      {"layer", with([](ColliderDesc& d) { d.layer = 32; })},
      {"layer", with([](ColliderDesc& d) { d.layer = -1; })},
      {"mass", with([](ColliderDesc& d) {
         d.motion = MotionKind::Dynamic;
         d.mass = 0.0f;
       })},
      {"mass", with([](ColliderDesc& d) {
         d.motion = MotionKind::Kinematic;
         d.mass = -2.0f;
       })},
      {"friction", with([](ColliderDesc& d) { d.friction = -0.1f; })},
      {"rollingFriction", with([](ColliderDesc& d) { d.rollingFriction = std::nanf(""); })},
      {"linearDamping", with([](ColliderDesc& d) { d.linearDamping = 1.5f; })},
      {"center", with([](ColliderDesc& d) { d.center.z = std::numeric_limits<float>::infinity(); })},
      {"pose.rotation", with([](ColliderDesc& d) { d.pose.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f); })},
  };
  for (const Case& c : cases) {
    const auto error = CheckColliderDesc(c.desc);
    ASSERT_TRUE(error.has_value()) << c.field;
    // A substring search leaves the wording of the message free as long as it names the field. It
    // is case-sensitive, so a message about rollingFriction does not satisfy the friction case.
    EXPECT_NE(error->message.find(c.field), std::string::npos) << error->message;
  }
}

TEST(ColliderDescCheck, AcceptsEveryShapeAndShortCapsules) {
  ColliderDesc desc;
  EXPECT_FALSE(CheckColliderDesc(desc).has_value());
  desc.shape = ShapeKind::Sphere;
  EXPECT_FALSE(CheckColliderDesc(desc).has_value());
  desc.shape = ShapeKind::Capsule;
  desc.height = 0.5f;  // shorter than its two caps: a sphere
  EXPECT_FALSE(CheckColliderDesc(desc).has_value());
  // The description carries over from the step above, so this is still the short capsule, now with
  // zero mass.
  desc.motion = MotionKind::Static;
  desc.mass = 0.0f;  // statics have no mass to check
  EXPECT_FALSE(CheckColliderDesc(desc).has_value());
}

using Colliders = PhysicsScenario;

TEST_F(Colliders, BadDescGivesNullIdAndTheReason) {
  ColliderDesc desc;
  desc.radius = 0.0f;
  desc.shape = ShapeKind::Sphere;
  PhysicsError error;
  EXPECT_TRUE(world.CreateCollider(desc, &error).IsNull());
  EXPECT_NE(error.message.find("radius"), std::string::npos);
  EXPECT_TRUE(world.CreateCollider(desc).IsNull());  // no error out-parameter: still no crash
  EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(Colliders, StaleAndMadeUpIdsAreRefusedEverywhere) {
  const ColliderId gone = Box(glm::vec3(0.0f), glm::vec3(1.0f), MotionKind::Dynamic);
  ASSERT_TRUE(world.RemoveCollider(gone));
  // Three ways to be invalid: removed a moment ago, default-constructed, and made up with numbers
  // this world never gave out.
  for (const ColliderId id : {gone, ColliderId{}, ColliderId{12345, 1}}) {
    EXPECT_FALSE(world.IsValid(id));
    EXPECT_FALSE(world.RemoveCollider(id));
    EXPECT_FALSE(world.SetPose(id, Pose{}));
    EXPECT_FALSE(world.GetPose(id).has_value());
    EXPECT_FALSE(world.MoveRotation(id, glm::identity<glm::quat>()));
    EXPECT_FALSE(world.SetMotion(id, MotionKind::Kinematic));
    EXPECT_FALSE(world.SetEnabled(id, false));
    EXPECT_FALSE(world.UserData(id).has_value());
  }
  EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(Colliders, ThinBoxesStayFullSize) {
  // A 2 cm thick plate: Bullet's default margin is thicker than that.
  const ColliderId plate = Box(glm::vec3(0.0f), glm::vec3(2.0f, 0.01f, 2.0f), MotionKind::Static);
  const auto hit = world.RayCast(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 5.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, plate);
  // A margin added outside the half extents would lift the hit point above the plate's real top at
  // y = 0.01.
  EXPECT_NEAR(hit->point.y, 0.01f, 1e-3f);
  const ColliderId crate = Box(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.25f), MotionKind::Dynamic);
  Simulate(2.0f);
  // Resting height is the plate's top plus the crate's half height: 0.01 + 0.25 = 0.26.
  EXPECT_NEAR(PositionOf(crate).y, 0.26f, 0.02f);
}

TEST_F(Colliders, SameCallsGiveTheSameResults) {
  auto run = [](PhysicsWorld& w) {
    ColliderDesc floor;
    floor.halfExtents = glm::vec3(20.0f, 0.5f, 20.0f);
    floor.pose.position.y = -0.5f;
    w.CreateCollider(floor);
    std::vector<ColliderId> crates;
    for (int i = 0; i < 10; ++i) {
      ColliderDesc crate;
      crate.motion = MotionKind::Dynamic;
      crate.halfExtents = glm::vec3(0.3f);
      const float f = static_cast<float>(i);
      // Crates are 0.6 wide and start 0.7 apart in height, so 0.1 of air separates them. Each sits
      // 0.1 further along x, so the pile lands off-centre and the result depends on many contacts.
      crate.pose.position = glm::vec3(0.1f * f, 1.0f + 0.7f * f, 0.0f);
      crates.push_back(w.CreateCollider(crate));
    }
    for (int i = 0; i < 150; ++i) w.Step(kStep);
    std::vector<glm::vec3> out;
    for (ColliderId id : crates) out.push_back(w.GetPose(id)->position);
    return out;
  };
  PhysicsWorld first;
  PhysicsWorld second;
  const auto a = run(first);
  const auto b = run(second);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Exact equality on purpose: a tolerance would hide small differences between the runs.
    EXPECT_EQ(a[i], b[i]) << i;
  }
}

}  // namespace
}  // namespace tr::test
