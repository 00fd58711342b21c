#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tr {

PhysicsSystem* Physics(World& world) { return world.service<PhysicsSystem>(); }

PhysicsSystem::PhysicsSystem(World& world, const PhysicsSettings& settings) : world_(world), physics_(settings) {}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    c->id_ = {};
    c->system_ = nullptr;
  }
}

void PhysicsSystem::IgnoreLayerPair(int a, int b) { physics_.SetLayersInteract(a, b, false); }

namespace {

glm::vec3 AbsScale(const Transform& t) {
  // The world scale along each local axis, ignoring shear: enough for boxes, spheres and capsules.
  const glm::mat4& m = t.localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace

void PhysicsSystem::Register(Collider& c) {
  if (c.registered()) return;
  ColliderDesc desc;
  c.FillShape(desc);
  const Transform& t = c.transform();
  const glm::vec3 scale = AbsScale(t);
  desc.halfExtents *= scale;
  desc.radius *= std::max(scale.x, scale.z);
  desc.height *= scale.y;
  desc.center = c.center * scale;
  desc.isTrigger = c.isTrigger;
  desc.layer = c.object().layer();
  desc.pose = {t.position(), t.rotation()};
  Rigidbody* body = c.object().GetComponent<Rigidbody>();
  if (body) {
    desc.motion = body->isKinematic ? MotionKind::Kinematic : MotionKind::Dynamic;
    desc.mass = body->mass;
    desc.useGravity = body->useGravity;
    desc.linearDamping = body->drag;
    desc.angularDamping = body->angularDrag;
  }
  c.userData_ = nextUserData_++;
  desc.userData = c.userData_;
  PhysicsError error;
  const ColliderId id = physics_.CreateCollider(desc, &error);
  if (id.IsNull()) {
    std::fprintf(stderr, "error: object \"%s\": collider: %s\n", c.object().name().c_str(), error.message.c_str());
    return;
  }
  c.id_ = id;
  c.body_ = body;
  c.system_ = this;
  colliders_.push_back(&c);
  c.transform().changedSinceSync = false;
}

void PhysicsSystem::Unregister(Collider& c) {
  if (!c.registered()) return;
  physics_.RemoveCollider(c.id_);
  c.id_ = {};
  c.body_ = nullptr;
  std::erase(colliders_, &c);
}

void PhysicsSystem::Rebuild(Collider& c) {
  Unregister(c);
  Register(c);
}

Collider* PhysicsSystem::Find(std::uint64_t userData) const {
  // Few colliders are hit per step; a linear search beats keeping a map in step with the list.
  for (Collider* c : colliders_) {
    if (c->userData_ == userData) return c;
  }
  return nullptr;
}

void PhysicsSystem::SyncFromTransforms() {
  for (Collider* c : colliders_) {
    Transform& t = c->transform();
    Rigidbody* body = c->body_;
    if (body && body->movePending_) {
      physics_.MovePosition(c->id_, body->pendingPosition_);
      physics_.MoveRotation(c->id_, body->pendingRotation_);
      continue;
    }
    if (!t.changedSinceSync) continue;
    t.changedSinceSync = false;
    if (body && !body->isKinematic) {
      physics_.SetPose(c->id_, {t.position(), t.rotation()});  // teleported by the game
    } else if (body) {
      physics_.MovePosition(c->id_, t.position());
      physics_.MoveRotation(c->id_, t.rotation());
    } else {
      physics_.SetPose(c->id_, {t.position(), t.rotation()});
    }
  }
}

void PhysicsSystem::WriteBackBodies() {
  for (Collider* c : colliders_) {
    Rigidbody* body = c->body_;
    if (!body) continue;
    if (body->isKinematic && !body->movePending_) continue;
    body->movePending_ = false;
    if (auto pose = physics_.GetPose(c->id_)) {
      Transform& t = c->transform();
      t.SetPose(pose->position, pose->rotation);
      t.changedSinceSync = false;
    }
  }
}

void PhysicsSystem::DeliverTriggers() {
  events_ = physics_.TriggerEvents();
  for (const TriggerEvent& e : events_) {
    Collider* trigger = Find(e.triggerUserData);
    Collider* other = Find(e.otherUserData);
    // A callback may have destroyed either side already.
    if (!trigger || !other || trigger->object().destroyed() || other->object().destroyed()) continue;
    world_.DeliverTriggerEnter(trigger->object(), *other);
    if (trigger->object().destroyed() || other->object().destroyed() || !Find(e.triggerUserData)) continue;
    world_.DeliverTriggerEnter(other->object(), *trigger);
  }
}

void PhysicsSystem::PhysicsStep(float step) {
  SyncFromTransforms();
  physics_.Step(step);
  WriteBackBodies();
  DeliverTriggers();
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  const auto hit = physics_.RayCast(origin, direction, maxDistance, layerMask);
  if (!hit) return std::nullopt;
  return RaycastHit{Find(hit->userData), hit->point, hit->normal, hit->distance};
}

}  // namespace tr
