// RaceRecording: what the game's physics held at each step of a stretch of race scene 1, taken from the
// game itself while it plays: every collider's shape, layer, trigger flag and body, the ragdoll joints,
// the layer matrix, and after each step whether each collider was in the simulation, how it moved and
// where it stood. RawRaceWorld replays it on plain Bullet; nothing here is timed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tr {

class BenchStage;

struct RecordedCollider {
  ShapeKind shape = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // world size, the object's scale baked in, units
  float radius = 0.5f;          // units
  float height = 2.0f;          // capsule tip to tip, units
  glm::vec3 center{0.0f};       // in the owner's space, scaled, units
  bool trigger = false;
  int layer = 0;
  bool hasBody = false;
  float mass = 1.0f;  // kg
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.8f;
  float rollingFriction = 0.0f;
};

struct RecordedState {
  bool inSimulation = false;  // registered and not resting out of the simulation
  MotionKind motion = MotionKind::Static;
  bool gravity = true;
  Pose pose;                 // the owner's world pose after the step
  glm::vec3 velocity{0.0f};  // dynamic bodies: linear velocity after the step, units/s
  glm::vec3 spin{0.0f};      // dynamic bodies: angular velocity after the step, radians/s
};

struct RecordedJoint {
  bool coneTwist = false;  // else a hinge
  std::size_t a = 0;       // collider indices
  std::size_t b = 0;
  glm::vec3 anchor{0.0f};  // in a's owner space, units
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  float limit1 = 45.0f;  // cone-twist: swing; hinge: lowest angle, degrees
  float limit2 = 30.0f;  // cone-twist: twist; hinge: highest angle, degrees
};

struct RaceRecording {
  std::vector<RecordedCollider> colliders;
  std::vector<RecordedJoint> joints;
  std::array<std::uint32_t, kPhysicsLayerCount> layerRows{};  // bit b of row a: layers a and b touch
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  int solverIterations = 10;
  float restingSpeed = 0.8f;                      // units/s
  float restingSpin = 1.0f;                       // radians/s
  float sleepAfter = 2.0f;                        // s
  std::vector<RecordedState> before;              // every collider as the stretch begins
  std::vector<std::vector<RecordedState>> steps;  // [step][collider]
  float stepSeconds = 0.02f;
};

// Plays race scene 1 in `stage` (fresh, with the bot) from the start to the stretch and records `steps`
// physics steps of it.
RaceRecording RecordRaceStretch(BenchStage& stage, int steps);

}  // namespace tr
