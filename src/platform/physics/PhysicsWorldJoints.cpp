// PhysicsWorld's ragdoll joints: building Bullet constraints from our descs and keeping them in step with
// their bodies (removed with them, out of Bullet's world while either body is disabled).
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <glm/trigonometric.hpp>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace tr {

using bullet::ColliderSlot;

namespace {

// A frame in the owner's local space, re-expressed in the body's own space (centred on the shape).
btTransform BodyFrame(const ColliderSlot& slot, const Pose& frame) {
  return btTransform(bullet::ToBt(bullet::Normalised(frame.rotation)), bullet::ToBt(frame.position - slot.center));
}

bool Fail(PhysicsError* error, std::string message) {
  if (error) *error = PhysicsError{std::move(message)};
  return false;
}

}  // namespace

bool PhysicsWorld::Impl::FindBodies(ColliderId a, ColliderId b, ColliderSlot*& slotA, ColliderSlot*& slotB,
                                    PhysicsError* error) {
  slotA = Find(a);
  slotB = Find(b);
  if (!slotA) return Fail(error, "joint field 'a' does not name a live collider");
  if (!slotB) return Fail(error, "joint field 'b' does not name a live collider");
  if (a == b) return Fail(error, "joint fields 'a' and 'b' name the same collider; a joint needs two bodies");
  if (!slotA->body) return Fail(error, "joint field 'a' names a static collider; give it a rigid body");
  if (!slotB->body) return Fail(error, "joint field 'b' names a static collider; give it a rigid body");
  return true;
}

JointId PhysicsWorld::CreateHingeJoint(const HingeJointDesc& desc, PhysicsError* error) {
  if (auto problem = CheckJointDesc(desc)) {
    if (error) *error = std::move(*problem);
    return JointId{};
  }
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  if (!impl_->FindBodies(desc.a, desc.b, a, b, error)) return JointId{};
  auto hinge = std::make_unique<btHingeConstraint>(*a->body, *b->body, BodyFrame(*a, desc.frameA),
                                                   BodyFrame(*b, desc.frameB), false);
  // Bullet reads lower > upper as "no limit", which is what our desc promises too.
  hinge->setLimit(glm::radians(desc.lowerDeg), glm::radians(desc.upperDeg));
  return impl_->AddJoint(std::move(hinge), desc.a, desc.b);
}

JointId PhysicsWorld::CreateConeTwistJoint(const ConeTwistJointDesc& desc, PhysicsError* error) {
  if (auto problem = CheckJointDesc(desc)) {
    if (error) *error = std::move(*problem);
    return JointId{};
  }
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  if (!impl_->FindBodies(desc.a, desc.b, a, b, error)) return JointId{};
  auto cone = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, BodyFrame(*a, desc.frameA),
                                                      BodyFrame(*b, desc.frameB));
  cone->setLimit(glm::radians(desc.swing1Deg), glm::radians(desc.swing2Deg), glm::radians(desc.twistDeg));
  return impl_->AddJoint(std::move(cone), desc.a, desc.b);
}

bool PhysicsWorld::RemoveJoint(JointId id) {
  if (!impl_->Find(id)) return false;
  impl_->DestroyJoint(id.index);
  return true;
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->Find(id) != nullptr; }

JointId PhysicsWorld::Impl::AddJoint(std::unique_ptr<btTypedConstraint> constraint, ColliderId a, ColliderId b) {
  std::uint32_t index = 0;
  if (!freeJoints.empty()) {
    index = freeJoints.back();
    freeJoints.pop_back();
  } else {
    index = static_cast<std::uint32_t>(joints.size());
    joints.emplace_back();
  }
  bullet::JointSlot& joint = joints[index];
  joint.generation = joint.generation + 1 == 0 ? 1 : joint.generation + 1;
  joint.alive = true;
  joint.inWorld = false;
  joint.a = a;
  joint.b = b;
  joint.constraint = std::move(constraint);
  // Bullet remembers the two bodies as "do not collide" on their objects from the start, enabled or not.
  joint.constraint->getRigidBodyA().addConstraintRef(joint.constraint.get());
  joint.constraint->getRigidBodyB().addConstraintRef(joint.constraint.get());
  Find(a)->joints.push_back(index);
  Find(b)->joints.push_back(index);
  SyncJointsOf(a);
  RefreshPairs(*Find(a));
  RefreshPairs(*Find(b));
  return JointId{index, joint.generation};
}

void PhysicsWorld::Impl::DestroyJoint(std::uint32_t index) {
  bullet::JointSlot& joint = joints[index];
  if (joint.inWorld) world.removeConstraint(joint.constraint.get());
  joint.constraint->getRigidBodyA().removeConstraintRef(joint.constraint.get());
  joint.constraint->getRigidBodyB().removeConstraintRef(joint.constraint.get());
  joint.inWorld = false;
  joint.alive = false;
  joint.constraint.reset();
  for (const ColliderId end : {joint.a, joint.b}) {
    if (ColliderSlot* slot = Find(end)) std::erase(slot->joints, index);
  }
  // The two bodies may touch again: let the broadphase pair them afresh.
  if (ColliderSlot* a = Find(joint.a)) RefreshPairs(*a);
  if (ColliderSlot* b = Find(joint.b)) RefreshPairs(*b);
  freeJoints.push_back(index);
}

void PhysicsWorld::Impl::RemoveJointsOf(ColliderId id) {
  ColliderSlot* slot = Find(id);
  if (!slot) return;
  // DestroyJoint takes each index out of the list: work from a copy.
  const std::vector<std::uint32_t> attached = slot->joints;
  for (const std::uint32_t index : attached) {
    if (joints[index].alive) DestroyJoint(index);
  }
}

void PhysicsWorld::Impl::SyncJointsOf(ColliderId id) {
  const ColliderSlot* slot = Find(id);
  if (!slot) return;
  for (const std::uint32_t index : slot->joints) {
    bullet::JointSlot& joint = joints[index];
    if (!joint.alive || (joint.a != id && joint.b != id)) continue;
    const ColliderSlot* a = Find(joint.a);
    const ColliderSlot* b = Find(joint.b);
    const bool wanted = a && b && a->enabled && b->enabled;
    if (wanted == joint.inWorld) continue;
    if (wanted) {
      world.addConstraint(joint.constraint.get(), false);  // the bodies' refs already keep them apart
    } else {
      // Bullet's removal also drops the bodies' "do not collide" refs; the joint still exists, so keep them.
      world.removeConstraint(joint.constraint.get());
      joint.constraint->getRigidBodyA().addConstraintRef(joint.constraint.get());
      joint.constraint->getRigidBodyB().addConstraintRef(joint.constraint.get());
    }
    joint.inWorld = wanted;
  }
}

}  // namespace tr
