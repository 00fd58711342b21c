// A crowd layer (PhysicsSettings::crowdLayer) only saves work: a dense crowd of trigger capsules on it, run
// through still and moving hazards, gives step by step the same trigger events and the same ray hits as a
// world without one, also while members join, leave, change layer or start meeting each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace tr {
namespace {

constexpr int kCrowd = 3;
constexpr int kHazard = 5;
constexpr int kOther = 7;
constexpr float kStep = 0.02f;
constexpr int kColumns = 12;
constexpr int kRows = 10;

struct Record {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

std::string Describe(const TriggerEvent& e) {
  return std::to_string(e.trigger.index) + "/" + std::to_string(e.trigger.generation) + " meets " +
         std::to_string(e.other.index) + "/" + std::to_string(e.other.generation);
}

// What happens to the same crowd in a world made with `settings`, written down step by step.
Record RunCrowd(const PhysicsSettings& settings) {
  PhysicsWorld world(settings);
  world.SetLayersInteract(kCrowd, kCrowd, false);
  Record record;

  ColliderDesc member;
  member.shape = ShapeKind::Capsule;
  member.radius = 0.22f;
  member.height = 1.1f;
  member.isTrigger = true;
  member.layer = kCrowd;
  std::vector<ColliderId> members;
  for (int i = 0; i < kColumns * kRows; ++i) {
    member.pose.position = {0.3f * static_cast<float>(i % kColumns), 0.6f, -0.4f * static_cast<float>(i / kColumns)};
    members.push_back(world.CreateCollider(member));
  }
  ColliderDesc hazard;
  hazard.layer = kHazard;
  hazard.isTrigger = true;
  hazard.halfExtents = {3.0f, 0.3f, 0.3f};
  hazard.pose.position = {1.5f, 0.3f, 3.0f};
  world.CreateCollider(hazard);  // still, across the lane
  hazard.motion = MotionKind::Kinematic;
  hazard.halfExtents = {0.3f, 1.0f, 0.3f};
  hazard.pose.position = {-2.0f, 1.0f, 1.5f};
  const ColliderId sweeper = world.CreateCollider(hazard);  // moves across the lane and back
  ColliderDesc wall;
  wall.layer = kOther;
  wall.halfExtents = {0.2f, 2.0f, 20.0f};
  wall.pose.position = {4.2f, 1.0f, 0.0f};
  world.CreateCollider(wall);

  for (int step = 0; step < 150; ++step) {
    const float t = static_cast<float>(step) * kStep;
    // The crowd runs on with a little sway; the sweeper goes from side to side.
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!world.IsValid(members[i])) continue;
      const Pose at = *world.GetPose(members[i]);
      const float sway = 0.01f * std::sin(t * 3.0f + static_cast<float>(i));
      world.SetPose(members[i], Pose{at.position + glm::vec3(sway, 0.0f, 4.0f * kStep), at.rotation});
    }
    world.MovePosition(sweeper, {-2.0f + 6.0f * std::abs(std::sin(t)), 1.0f, 1.5f});
    if (step == 40) {
      for (std::size_t i = 0; i < members.size(); i += 7) world.RemoveCollider(members[i]);
    }
    if (step == 60) {
      member.pose.position = {0.9f, 0.6f, -1.0f};
      members.push_back(world.CreateCollider(member));
      world.SetLayer(members[5], kOther);  // one leaves the crowd for a layer that meets the crowd
    }
    if (step == 90) world.SetLayersInteract(kCrowd, kCrowd, true);  // now they meet each other too
    world.Step(kStep);
    for (const TriggerEvent& e : world.TriggerEvents()) record.Add(std::to_string(step) + ": " + Describe(e));
    if (step % 10 == 0) {
      // Along the lane through the crowd, and across it; every layer, so the broadphase is walked.
      for (const float x : {0.0f, 0.9f, 1.6f}) {
        const auto hit = world.RayCast({x, 0.6f, 10.0f}, {0.0f, 0.0f, -1.0f}, 30.0f);
        record.Add(std::to_string(step) + ": ray " + (hit ? std::to_string(hit->collider.index) : "none"));
      }
      const auto across = world.RayCast({-5.0f, 0.6f, 0.0f + 4.0f * t}, {1.0f, 0.0f, 0.0f}, 20.0f);
      record.Add(std::to_string(step) + ": across " + (across ? std::to_string(across->collider.index) : "none"));
    }
  }
  record.Add("colliders " + std::to_string(world.ColliderCount()));
  return record;
}

TEST(CrowdLayer, GivesTheSameEventsAndHitsAsAWorldWithout) {
  PhysicsSettings plain;
  plain.broadphasePrediction = 2.0f;
  PhysicsSettings crowd = plain;
  crowd.crowdLayer = kCrowd;
  const Record expected = RunCrowd(plain);
  const Record got = RunCrowd(crowd);
  ASSERT_GT(expected.lines.size(), 40u) << "the scenario must meet hazards";
  EXPECT_EQ(got.lines, expected.lines);
}

}  // namespace
}  // namespace tr
