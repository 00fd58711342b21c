/*
 * Turns the joint components' anchor, axis and limits into joints in the physics world. On its
 * first frame a component finds both colliders, builds its own frame, derives the other body's
 * from the current poses and keeps the id it gets back. OnDestroy removes the joint by that id. A
 * null id means that no joint was made, and nothing here tries again.
 */
#include "platform/physics/Joints.h"

#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace tr {

namespace {

// Either all three pointers are set or all are null, so callers need to test only `system`.
struct JointEnds {
  Collider* a = nullptr;
  Collider* b = nullptr;
  PhysicsSystem* system = nullptr;
};

JointEnds Ends(Component& self, const Ref<Rigidbody>& connected) {
  JointEnds ends;
  ends.system = Physics(self.world());
  Rigidbody* other = connected.get();
  ends.a = self.object().GetComponent<Collider>();
  ends.b = other ? other->collider() : nullptr;
  // Both colliders must already be registered, since the joint is described by their ids;
  // otherwise the component quietly stays without a joint.
  if (!ends.system || !ends.a || !ends.b || !ends.a->registered() || !ends.b->registered()) return {};
  return ends;
}

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

}  // namespace

void ConeTwistJoint::Describe(TypeBuilder<ConeTwistJoint>& t) {
  t.Field("connectedBody", &ConeTwistJoint::connectedBody)
      .Field("anchor", &ConeTwistJoint::anchor)
      .Field("axis", &ConeTwistJoint::axis)
      .Field("swingLimit", &ConeTwistJoint::swingLimit)
      .Field("twistLimit", &ConeTwistJoint::twistLimit);
}

void ConeTwistJoint::OnFirstFrame() {
  const JointEnds ends = Ends(*this, connectedBody);
  if (!ends.system) return;
  ConeTwistJointDesc desc;
  desc.a = ends.a->id();
  desc.b = ends.b->id();
  desc.frameA = ConeTwistFrame(anchor, axis);
  // Taken from the transforms as they stand now, so the pose at this moment becomes the joint's
  // zero angle.
  desc.frameB = MatchingFrame(PoseOf(transform()), desc.frameA, PoseOf(ends.b->transform()));
  // One limit for both swings makes the cone circular; 45 lets the axis lean 45 degrees to any
  // side.
  desc.swing1Deg = swingLimit;
  desc.swing2Deg = swingLimit;
  desc.twistDeg = twistLimit;
  PhysicsError error;
  id_ = ends.system->physicsWorld().CreateConeTwistJoint(desc, &error);
  if (id_.IsNull())
    std::fprintf(stderr, "error: object \"%s\": joint: %s\n", object().name().c_str(), error.message.c_str());
}

void ConeTwistJoint::OnDestroy() {
  // The system can be absent here, and the id is null if creation failed or never ran.
  if (PhysicsSystem* system = Physics(world()); system && !id_.IsNull()) system->physicsWorld().RemoveJoint(id_);
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
  t.Field("connectedBody", &HingeJoint::connectedBody)
      .Field("anchor", &HingeJoint::anchor)
      .Field("axis", &HingeJoint::axis)
      .Field("minAngle", &HingeJoint::minAngle)
      .Field("maxAngle", &HingeJoint::maxAngle);
}

void HingeJoint::OnFirstFrame() {
  const JointEnds ends = Ends(*this, connectedBody);
  if (!ends.system) return;
  HingeJointDesc desc;
  desc.a = ends.a->id();
  desc.b = ends.b->id();
  desc.frameA = HingeFrame(anchor, axis);
  desc.frameB = MatchingFrame(PoseOf(transform()), desc.frameA, PoseOf(ends.b->transform()));
  // Angles count from the pose at creation: -90 to 0 allows a quarter turn one way and none the
  // other. A minimum above the maximum frees the hinge.
  desc.lowerDeg = minAngle;
  desc.upperDeg = maxAngle;
  PhysicsError error;
  id_ = ends.system->physicsWorld().CreateHingeJoint(desc, &error);
  if (id_.IsNull())
    std::fprintf(stderr, "error: object \"%s\": joint: %s\n", object().name().c_str(), error.message.c_str());
}

void HingeJoint::OnDestroy() {
  if (PhysicsSystem* system = Physics(world()); system && !id_.IsNull()) system->physicsWorld().RemoveJoint(id_);
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // The strings are separate from the C++ class names, so renaming a class does not change the
  // name it is registered under.
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<ConeTwistJoint>("ConeTwistJoint");
  registry.Register<HingeJoint>("HingeJoint");
}

}  // namespace tr
