// Colliders leave the physics system's list from wherever they stand, in any order and any number: the
// ones left keep their order (a parent's pose is written back before its child's), each is still found by
// its id, and colliders that join afterwards take their turn after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsStep.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace tr {
namespace {

constexpr int kFigures = 12;

// A falling body with a falling body below it in the hierarchy: only a write-back that puts the parent
// first leaves the child where physics has it.
struct Figure {
  SceneObject* root = nullptr;
  Collider* rootCollider = nullptr;
  Collider* childCollider = nullptr;
};

Collider& AddFallingBox(SceneObject& object) {
  Rigidbody& body = object.AddComponent<Rigidbody>();
  body.useGravity = true;
  return object.AddComponent<BoxCollider>();
}

class ColliderList : public ::testing::Test {
 protected:
  ColliderList() : physics(world) {
    world.SetService(&physics);
    world.time().fixedDelta = kStep;
  }

  Figure AddFigure(int n) {
    Figure f;
    f.root = &world.CreateObject("Figure " + std::to_string(n));
    // Far apart, so no two figures touch.
    f.root->transform().SetPosition({3.0f * static_cast<float>(n), 10.0f, 0.0f});
    f.rootCollider = &AddFallingBox(*f.root);
    SceneObject& child = world.CreateObject("Part", &f.root->transform());
    child.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    f.childCollider = &AddFallingBox(child);
    world.RunCreation(*f.root);
    return f;
  }

  void Remove(const Figure& f) { world.Destroy(*f.root); }

  void ExpectInStep(const std::vector<Figure>& figures, const std::string& when) {
    for (int i = 0; i < 10; ++i) physics.PhysicsStep(kStep);
    PhysicsWorld& bodies = physics.physicsWorld();
    EXPECT_EQ(bodies.ColliderCount(), 2 * figures.size()) << when;
    for (const Figure& f : figures) {
      for (Collider* c : {f.rootCollider, f.childCollider}) {
        ASSERT_TRUE(c->registered()) << when;
        EXPECT_EQ(physics.Find(c->id()), c) << when;
        const glm::vec3 held = bodies.GetPose(c->id())->position;
        EXPECT_NEAR(glm::length(c->transform().position() - held), 0.0f, 1e-4f)
            << when << ": " << f.root->name() << (c == f.childCollider ? " part" : "") << " is where physics has it";
      }
      EXPECT_LT(f.root->transform().position().y, 10.0f) << when << ": " << f.root->name() << " falls";
    }
  }

  World world;
  PhysicsSystem physics;
};

TEST_F(ColliderList, RemovalsKeepTheOthersInOrderAndFound) {
  struct Case {
    const char* name;
    bool (*removes)(int n);
  };
  const Case cases[] = {
      {"every other figure", [](int n) { return n % 2 == 1; }},
      {"the first half", [](int n) { return n < kFigures / 2; }},
      {"the last half", [](int n) { return n >= kFigures / 2; }},
      {"all but the last", [](int n) { return n != kFigures - 1; }},
      {"all", [](int) { return true; }},
      {"none", [](int) { return false; }},
  };
  for (const Case& c : cases) {
    world.UnloadScene();
    std::vector<Figure> kept;
    std::vector<Figure> removed;
    for (int n = 0; n < kFigures; ++n) (c.removes(n) ? removed : kept).push_back(AddFigure(n));
    // Removed one at a time, from the back, so the list is squeezed while some are still to go.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
      Remove(*it);
      world.FlushDestroyed();
    }
    ExpectInStep(kept, std::string(c.name) + " removed");
    // Newcomers join after those left, in the slots the removed ones freed.
    for (int n = 0; n < 3; ++n) kept.push_back(AddFigure(kFigures + n));
    ExpectInStep(kept, std::string(c.name) + " removed, three added");
  }
}

TEST_F(ColliderList, ACollidersOwnPartLeavesAlone) {
  std::vector<Figure> figures;
  for (int n = 0; n < 4; ++n) figures.push_back(AddFigure(n));
  // The part of the second figure goes; its figure stays, with the others.
  world.Destroy(figures[1].childCollider->object());
  world.FlushDestroyed();
  for (int i = 0; i < 10; ++i) physics.PhysicsStep(kStep);
  EXPECT_EQ(physics.physicsWorld().ColliderCount(), 7u);
  EXPECT_EQ(physics.Find(figures[1].rootCollider->id()), figures[1].rootCollider);
  for (const Figure& f : {figures[0], figures[2], figures[3]}) {
    const glm::vec3 held = physics.physicsWorld().GetPose(f.childCollider->id())->position;
    EXPECT_NEAR(glm::length(f.childCollider->transform().position() - held), 0.0f, 1e-4f) << f.root->name();
  }
}

}  // namespace
}  // namespace tr
