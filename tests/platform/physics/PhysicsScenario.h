// Test fixture that makes physics tests read as scenarios: a world, quick collider makers, and stepping
// by the engine's 0.02 s while gathering the trigger events.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace tr::test {

inline constexpr float kStep = 0.02f;  // the engine's fixed physics step, s
// Layer numbers the scenarios give their runners and hazards.
inline constexpr int kRunners = 8;
inline constexpr int kHazards = 9;

class PhysicsScenario : public ::testing::Test {
 protected:
  ColliderId Make(ColliderDesc desc) {
    PhysicsError error;
    const ColliderId id = world.CreateCollider(desc, &error);
    EXPECT_FALSE(id.IsNull()) << error.message;
    return id;
  }

  ColliderId Box(glm::vec3 position, glm::vec3 halfExtents, MotionKind motion, bool trigger = false, int layer = 0) {
    ColliderDesc desc;
    desc.shape = ShapeKind::Box;
    desc.halfExtents = halfExtents;
    desc.motion = motion;
    desc.isTrigger = trigger;
    desc.layer = layer;
    desc.userData = nextUserData++;
    desc.pose.position = position;
    return Make(desc);
  }

  ColliderId Capsule(glm::vec3 position, MotionKind motion, bool trigger = false, int layer = 0) {
    ColliderDesc desc;
    desc.shape = ShapeKind::Capsule;
    desc.radius = 0.4f;
    desc.height = 1.8f;
    desc.center = glm::vec3(0.0f, 0.9f, 0.0f);  // feet at the owner's origin, like a runner
    desc.motion = motion;
    desc.isTrigger = trigger;
    desc.layer = layer;
    desc.userData = nextUserData++;
    desc.pose.position = position;
    return Make(desc);
  }

  // A static floor whose top is at y = 0.
  ColliderId Floor(int layer = 0) {
    return Box(glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(50.0f, 0.5f, 50.0f), MotionKind::Static, false, layer);
  }

  // One engine step; returns its trigger events.
  std::vector<TriggerEvent> StepOnce() {
    world.Step(kStep);
    return world.TriggerEvents();
  }

  // Steps for `seconds`; returns every trigger event on the way.
  std::vector<TriggerEvent> Simulate(float seconds) {
    std::vector<TriggerEvent> all;
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
      world.Step(kStep);
      all.insert(all.end(), world.TriggerEvents().begin(), world.TriggerEvents().end());
    }
    return all;
  }

  glm::vec3 PositionOf(ColliderId id) const {
    const auto pose = world.GetPose(id);
    EXPECT_TRUE(pose.has_value());
    return pose ? pose->position : glm::vec3(0.0f);
  }

  PhysicsWorld world;
  std::uint64_t nextUserData = 100;
};

}  // namespace tr::test
