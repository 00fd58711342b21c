// Definitions of the two ragdoll joints (hinge, cone-twist), helpers to build their frames, and their check.
// Frames are in each collider owner's local space (like ColliderDesc::center); angles are in degrees.
// Limitations: no motors, springs or breaking; joints only join bodies, never a static collider.
#pragma once

#include <optional>

#include "platform/physics/PhysicsTypes.h"

namespace tr {

// One free rotation axis with limits, like an elbow or a knee. The bodies turn about the frames' local
// Z axis; the angle is 0 when the two frames line up.
struct HingeJointDesc {
  ColliderId a;             // first body (kinematic or dynamic)
  ColliderId b;             // second body (kinematic or dynamic)
  Pose frameA;              // joint frame in a's local space
  Pose frameB;              // joint frame in b's local space
  float lowerDeg = -90.0f;  // lowest hinge angle, degrees
  float upperDeg = 0.0f;    // highest hinge angle, degrees (lower > upper frees the hinge)
};

// A ball joint whose swing stays inside an elliptic cone and whose twist is limited, like a shoulder or a
// hip. Twist is about the frames' local X axis; swing1 is the cone's half angle about local Z, swing2
// about local Y.
struct ConeTwistJointDesc {
  ColliderId a;             // first body (kinematic or dynamic)
  ColliderId b;             // second body (kinematic or dynamic)
  Pose frameA;              // joint frame in a's local space
  Pose frameB;              // joint frame in b's local space
  float swing1Deg = 45.0f;  // cone half angle about local Z, degrees, 0–180
  float swing2Deg = 45.0f;  // cone half angle about local Y, degrees, 0–180
  float twistDeg = 30.0f;   // twist half range about local X, degrees, 0–180
};

// A frame at `anchor` whose hinge axis (local Z) points along `axis`, both in the owner's local space.
Pose HingeFrame(glm::vec3 anchor, glm::vec3 axis);
// A frame at `anchor` whose twist axis (local X) points along `axis`, both in the owner's local space.
Pose ConeTwistFrame(glm::vec3 anchor, glm::vec3 axis);
// The frame in b's local space that coincides in the world with `frameA` (in a's local space), for owners
// posed at `ownerA` and `ownerB`: joining with it keeps the bodies where they are, at joint angle 0.
Pose MatchingFrame(const Pose& ownerA, const Pose& frameA, const Pose& ownerB);

// Why a joint definition is bad data (naming the field), or nothing. Checks values only; whether the
// ids name live bodies is checked by the world.
std::optional<PhysicsError> CheckJointDesc(const HingeJointDesc& desc);
std::optional<PhysicsError> CheckJointDesc(const ConeTwistJointDesc& desc);

}  // namespace tr
