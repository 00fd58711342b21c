// Kinematic bodies on a dormant layer rest out of the simulation — no ray finds them, no trigger feels
// them, their moves are not mirrored — until they turn dynamic: then they start where their transform
// stands, moving as the collider above them moved. Bodies on other layers follow their transforms.
// On a cosmetic layer a dynamic body also rests while nothing draws the world, and wakes once it is drawn.
#include <gtest/gtest.h>

#include "PhysicsStep.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace tr {
namespace {

constexpr int kPartLayer = 10;
constexpr int kPlainLayer = 3;
constexpr int kZoneLayer = 0;
constexpr float kSpeed = 5.0f;  // units/s, along +Z

class EnterCounter final : public Component {
 public:
  int enters = 0;

 protected:
  void OnTriggerEnter(Collider& /*other*/) override { ++enters; }
};

class DormantBody : public ::testing::Test {
 protected:
  DormantBody() : physics(world) {
    world.SetService(&physics);
    world.time().fixedDelta = kStep;
    physics.SetDormantWhileKinematic(kPartLayer);

    // A figure: a moved trigger capsule on its root, and a part below it.
    SceneObject& root = world.CreateObject("Figure");
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.center = glm::vec3(0.0f, 1.0f, 0.0f);
    SceneObject& arm = world.CreateObject("Arm", &root.transform());
    arm.SetLayer(kPartLayer);
    arm.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Rigidbody& armBody = arm.AddComponent<Rigidbody>();
    armBody.isKinematic = true;
    armBody.useGravity = false;
    arm.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
    partHears = &arm.AddComponent<EnterCounter>();
    world.RunCreation(root);
    figure = &root.transform();
    part = &armBody;

    // A kinematic body on an ordinary layer, moved by its transform.
    SceneObject& plain = world.CreateObject("Plain");
    plain.SetLayer(kPlainLayer);
    plain.AddComponent<Rigidbody>().isKinematic = true;
    plain.AddComponent<BoxCollider>();
    plain.transform().SetPosition({10.0f, 0.5f, 0.0f});
    world.RunCreation(plain);
    mover = &plain.transform();

    // A trigger volume across the figure's way.
    SceneObject& zone = world.CreateObject("Zone");
    zone.SetLayer(kZoneLayer);
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4.0f, 4.0f, 1.0f};
    zone.transform().SetPosition({0.0f, 1.0f, 3.0f});
    zoneHears = &zone.AddComponent<EnterCounter>();
    world.RunCreation(zone);
  }

  // The figure runs along +Z for `seconds`, one physics step at a time.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kStep) {
      figure->SetPosition(figure->position() + glm::vec3(0.0f, 0.0f, kSpeed * kStep));
      physics.PhysicsStep(kStep);
    }
  }
  void Rest(float seconds) {
    for (float t = 0.0f; t < seconds; t += kStep) physics.PhysicsStep(kStep);
  }
  Collider& PartCollider() { return *part->collider(); }
  bool RayFinds(const Transform& t, std::uint32_t mask) {
    const glm::vec3 at = t.position();
    const auto hit = physics.Raycast(at + glm::vec3(-3.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 6.0f, mask);
    return hit && hit->collider && &hit->collider->transform() == &t;
  }

  World world;
  PhysicsSystem physics;
  Transform* figure = nullptr;
  Transform* mover = nullptr;
  Rigidbody* part = nullptr;
  EnterCounter* partHears = nullptr;
  EnterCounter* zoneHears = nullptr;
};

TEST_F(DormantBody, RestsOutOfTheSimulationWhileKinematic) {
  EXPECT_TRUE(PartCollider().dormant());
  Run(1.2f);  // through the zone and beyond
  EXPECT_EQ(zoneHears->enters, 1) << "the figure's capsule enters, its resting part does not";
  EXPECT_EQ(partHears->enters, 0);
  EXPECT_FALSE(RayFinds(part->transform(), LayerBit(kPartLayer)));
}

TEST_F(DormantBody, WakesWhereItsFigureStandsCarryingItsMotion) {
  Run(0.5f);
  const glm::vec3 stands = part->transform().position();
  part->SetUseGravity(true);
  part->SetKinematic(false);
  EXPECT_FALSE(PartCollider().dormant());
  PhysicsWorld& bodies = physics.physicsWorld();
  EXPECT_NEAR(glm::length(bodies.GetPose(PartCollider().id())->position - stands), 0.0f, 1e-5f);
  const glm::vec3 velocity = bodies.LinearVelocity(PartCollider().id()).value_or(glm::vec3(0.0f));
  EXPECT_NEAR(velocity.z, kSpeed, 0.01f) << "it goes on as the figure went";
  Rest(0.3f);
  EXPECT_LT(part->transform().position().y, stands.y - 0.2f) << "and falls";
  EXPECT_GT(part->transform().position().z, stands.z + 1.0f);
  EXPECT_TRUE(RayFinds(part->transform(), LayerBit(kPartLayer)));
}

TEST_F(DormantBody, RestsAgainOnceKinematic) {
  part->SetKinematic(false);
  Rest(0.1f);
  part->SetKinematic(true);
  EXPECT_TRUE(PartCollider().dormant());
  EXPECT_FALSE(RayFinds(part->transform(), LayerBit(kPartLayer)));
  // Woken again later, far from where it last rested, it starts from its transform once more.
  Run(1.0f);
  part->SetKinematic(false);
  EXPECT_NEAR(glm::length(physics.physicsWorld().GetPose(PartCollider().id())->position - part->transform().position()),
              0.0f, 1e-5f);
}

TEST_F(DormantBody, KinematicBodiesOnOtherLayersFollowTheirTransforms) {
  mover->SetPosition({10.0f, 0.5f, 7.0f});
  Rest(kStep);
  EXPECT_TRUE(RayFinds(*mover, LayerBit(kPlainLayer)));
  EXPECT_FALSE(mover->object().GetComponent<Collider>()->dormant());
}

TEST_F(DormantBody, OnACosmeticLayerAFallenPartLiesStillUntilTheWorldIsDrawn) {
  physics.SetCosmeticLayer(kPartLayer);
  Run(0.5f);
  const glm::vec3 stands = part->transform().position();
  part->SetUseGravity(true);
  part->SetKinematic(false);
  EXPECT_TRUE(PartCollider().dormant());
  Rest(0.3f);
  EXPECT_EQ(part->transform().position(), stands) << "nothing draws it: it lies where the fall found it";
  EXPECT_FALSE(RayFinds(part->transform(), LayerBit(kPartLayer)));

  physics.SetDrawn(true);
  EXPECT_FALSE(PartCollider().dormant());
  EXPECT_NEAR(glm::length(physics.physicsWorld().GetPose(PartCollider().id())->position - stands), 0.0f, 1e-5f);
  Rest(0.3f);
  EXPECT_LT(part->transform().position().y, stands.y - 0.2f) << "drawn, it falls";

  physics.SetDrawn(false);
  EXPECT_TRUE(PartCollider().dormant());
  const glm::vec3 lies = part->transform().position();
  Rest(0.3f);
  EXPECT_EQ(part->transform().position(), lies);

  part->SetKinematic(true);
  physics.SetDrawn(true);
  EXPECT_TRUE(PartCollider().dormant()) << "kinematic again, the dormant layer keeps it out, drawn or not";
}

TEST_F(DormantBody, ACosmeticBodyOnAnOrdinaryLayerRejoinsAsKinematic) {
  physics.SetCosmeticLayer(kPlainLayer);
  Rigidbody& body = *mover->object().GetComponent<Rigidbody>();
  body.SetKinematic(false);
  EXPECT_TRUE(mover->object().GetComponent<Collider>()->dormant());
  body.SetKinematic(true);
  EXPECT_FALSE(mover->object().GetComponent<Collider>()->dormant());
  mover->SetPosition({10.0f, 0.5f, 7.0f});
  Rest(kStep);
  EXPECT_TRUE(RayFinds(*mover, LayerBit(kPlainLayer))) << "it follows its transform again";
}

TEST_F(DormantBody, AMoveAskedOfARestingBodyLandsAtTheNextStep) {
  ASSERT_TRUE(PartCollider().dormant());
  Rest(kStep);
  const glm::vec3 target = part->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f);
  part->MovePosition(target);
  EXPECT_EQ(part->position(), target) << "the body answers with the move asked of it";
  Rest(kStep);
  EXPECT_NEAR(glm::length(part->transform().position() - target), 0.0f, 1e-5f);
  EXPECT_TRUE(PartCollider().dormant()) << "still out of the simulation";
  // The simulated colliders are walked as before, and the moved one stays where it was put.
  mover->SetPosition({10.0f, 0.5f, 7.0f});
  Rest(kStep);
  EXPECT_TRUE(RayFinds(*mover, LayerBit(kPlainLayer)));
  EXPECT_NEAR(glm::length(part->transform().position() - target), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace tr
