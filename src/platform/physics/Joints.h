// Joints between the body of this object and a connected body: ragdoll shoulders and hips (cone-twist)
// and knees and elbows (hinge), with limits. Frames are given by an anchor in this object's local space;
// the connected body's frame is where that anchor lies at creation.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PhysicsTypes.h"

namespace tr {

class Rigidbody;

class ConeTwistJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};            // in this object's local space, units
  glm::vec3 axis{0.0f, 1.0f, 0.0f};  // twist axis, local
  float swingLimit = 45.0f;          // degrees
  float twistLimit = 30.0f;          // degrees
  static void Describe(TypeBuilder<ConeTwistJoint>& t);

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  JointId id_{};
};

class HingeJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};            // local, units
  glm::vec3 axis{1.0f, 0.0f, 0.0f};  // hinge axis, local
  float minAngle = -90.0f;           // degrees
  float maxAngle = 0.0f;             // degrees
  static void Describe(TypeBuilder<HingeJoint>& t);

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  JointId id_{};
};

// Registers the colliders, Rigidbody and the joints.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace tr
