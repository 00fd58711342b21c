#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/PoseRefresher.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tr {

PhysicsSystem* Physics(World& world) { return world.service<PhysicsSystem>(); }

PhysicsSystem::PhysicsSystem(World& world, const PhysicsSettings& settings) : world_(world), physics_(settings) {}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    if (!c) continue;
    if (!c->dormant_) c->transform().RemoveWatcher();
    c->id_ = {};
    c->system_ = nullptr;
    c->dormant_ = false;
  }
}

void PhysicsSystem::IgnoreLayerPair(int a, int b) { physics_.SetLayersInteract(a, b, false); }

void PhysicsSystem::SetDormantWhileKinematic(int layer, bool dormant) {
  if (layer < 0 || layer >= kPhysicsLayerCount) return;
  dormantLayers_ = dormant ? (dormantLayers_ | LayerBit(layer)) : (dormantLayers_ & ~LayerBit(layer));
}

bool PhysicsSystem::DormantWhileKinematic(int layer) const {
  return layer >= 0 && layer < kPhysicsLayerCount && (dormantLayers_ & LayerBit(layer)) != 0;
}

void PhysicsSystem::SetCosmeticLayer(int layer, bool cosmetic) {
  if (layer < 0 || layer >= kPhysicsLayerCount) return;
  cosmeticLayers_ = cosmetic ? (cosmeticLayers_ | LayerBit(layer)) : (cosmeticLayers_ & ~LayerBit(layer));
}

bool PhysicsSystem::CosmeticLayer(int layer) const {
  return layer >= 0 && layer < kPhysicsLayerCount && (cosmeticLayers_ & LayerBit(layer)) != 0;
}

bool PhysicsSystem::RestsOut(int layer, bool kinematic) const {
  return kinematic ? DormantWhileKinematic(layer) : !drawn_ && CosmeticLayer(layer);
}

void PhysicsSystem::SetDrawn(bool drawn) {
  if (drawn_ == drawn) return;
  drawn_ = drawn;
  for (Collider* c : colliders_) {
    if (!c || !c->body_ || physics_.Motion(c->id_) != MotionKind::Dynamic) continue;
    if (!CosmeticLayer(physics_.Layer(c->id_).value_or(-1))) continue;
    if (drawn && c->dormant_) {
      Wake(*c, MotionKind::Dynamic);
    } else if (!drawn && !c->dormant_) {
      Rest(*c);
    }
  }
}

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
  desc.friction = c.friction;
  desc.rollingFriction = c.rollingFriction;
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
  const bool dormant = body && RestsOut(desc.layer, body->isKinematic);
  desc.enabled = !dormant;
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
  c.dormant_ = dormant;
  c.syncedPosition_ = desc.pose.position;
  c.syncedRotation_ = desc.pose.rotation;
  c.syncedVelocity_ = glm::vec3(0.0f);
  c.syncedStep_ = 0;
  c.syncedVersion_ = t.worldVersion();
  c.resync_ = false;
  c.place_ = colliders_.size();
  colliders_.push_back(&c);
  simulatedStale_ = true;
  if (bySlot_.size() <= id.index) bySlot_.resize(id.index + 1, nullptr);
  bySlot_[id.index] = &c;
  if (!dormant) c.transform().AddWatcher();
}

void PhysicsSystem::Unregister(Collider& c) {
  if (!c.registered()) return;
  if (!c.dormant_) c.transform().RemoveWatcher();
  physics_.RemoveCollider(c.id_);
  if (c.id_.index < bySlot_.size() && bySlot_[c.id_.index] == &c) bySlot_[c.id_.index] = nullptr;
  c.id_ = {};
  c.body_ = nullptr;
  c.dormant_ = false;
  colliders_[c.place_] = nullptr;
  ++holes_;
  if (2 * holes_ > colliders_.size()) SqueezeOutHoles();
  simulatedStale_ = true;
}

void PhysicsSystem::SqueezeOutHoles() {
  std::erase(colliders_, nullptr);
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->place_ = i;
  holes_ = 0;
}

void PhysicsSystem::Rebuild(Collider& c) {
  Unregister(c);
  Register(c);
}

Collider* PhysicsSystem::Find(ColliderId id) const {
  if (id.index >= bySlot_.size()) return nullptr;
  Collider* c = bySlot_[id.index];
  return c && c->id_ == id ? c : nullptr;
}

void PhysicsSystem::SetKinematic(Collider& c, bool kinematic) {
  if (!c.registered()) return;
  const MotionKind motion = kinematic ? MotionKind::Kinematic : MotionKind::Dynamic;
  if (RestsOut(physics_.Layer(c.id_).value_or(-1), kinematic)) {
    physics_.SetMotion(c.id_, motion);
    if (!c.dormant_) Rest(c);
  } else if (c.dormant_) {
    Wake(c, motion);
  } else {
    physics_.SetMotion(c.id_, motion);
    if (kinematic) c.resync_ = true;  // follow the transform from the next step on
  }
}

void PhysicsSystem::Rest(Collider& c) {
  physics_.SetEnabled(c.id_, false);
  c.dormant_ = true;
  simulatedStale_ = true;
  c.transform().RemoveWatcher();
}

void PhysicsSystem::Wake(Collider& c, MotionKind motion) {
  Transform& t = c.transform();
  // Nothing watched the part while it rested: its animation may not have posed it since.
  if (PoseRefresher* poses = world_.service<PoseRefresher>()) poses->RefreshPose(t);
  // Switched while out of the simulation, so Bullet files the body once, as what it is now.
  physics_.SetMotion(c.id_, motion);
  physics_.SetPose(c.id_, {t.position(), t.rotation()});
  physics_.SetEnabled(c.id_, true);
  if (motion == MotionKind::Dynamic) physics_.SetLinearVelocity(c.id_, CarriedVelocity(c));
  c.syncedVersion_ = t.worldVersion();
  c.syncedPosition_ = t.position();
  c.syncedRotation_ = t.rotation();
  t.AddWatcher();
  c.dormant_ = false;
  simulatedStale_ = true;
}

glm::vec3 PhysicsSystem::CarriedVelocity(const Collider& c) const {
  // The nearest collider above that physics moved: a figure's parts carry on as the figure went.
  for (const Transform* t = c.transform().parent(); t; t = t->parent()) {
    const Collider* above = t->object().GetComponent<Collider>();
    if (!above || !above->registered() || above->dormant_) continue;
    if (above->body_) return physics_.LinearVelocity(above->id_).value_or(glm::vec3(0.0f));
    return above->syncedStep_ == steps_ ? above->syncedVelocity_ : glm::vec3(0.0f);
  }
  return glm::vec3(0.0f);
}

const std::vector<Collider*>& PhysicsSystem::Simulated() {
  if (simulatedStale_) {
    simulatedStale_ = false;
    simulated_.clear();
    for (Collider* c : colliders_) {
      if (c && !c->dormant_) simulated_.push_back(c);
    }
  }
  return simulated_;
}

void PhysicsSystem::SyncFromTransforms(float step) {
  for (Collider* c : Simulated()) {
    Transform& t = c->transform();
    Rigidbody* body = c->body_;
    if (body && body->movePending_) {
      physics_.MovePosition(c->id_, body->pendingPosition_);
      physics_.MoveRotation(c->id_, body->pendingRotation_);
      continue;
    }
    // Reading the pose works it out if anything above moved; the version says whether it was.
    const std::uint32_t version = t.worldVersion();
    if (version == c->syncedVersion_ && !c->resync_) continue;
    c->syncedVersion_ = version;
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    // Worked out anew is not always moved: an animation holding still poses its bones all the same.
    if (!c->resync_ && position == c->syncedPosition_ && rotation == c->syncedRotation_) continue;
    c->resync_ = false;
    c->syncedRotation_ = rotation;
    if (body && !body->isKinematic) {
      physics_.SetPose(c->id_, {position, rotation});  // teleported by the game
      c->syncedPosition_ = position;
    } else if (body) {
      physics_.MovePosition(c->id_, position);
      physics_.MoveRotation(c->id_, rotation);
      c->syncedPosition_ = position;
    } else {
      physics_.SetPose(c->id_, {position, rotation});
      // A moved static collider has no velocity in Bullet; remember the move's for what it carries.
      c->syncedVelocity_ =
          c->syncedStep_ + 1 == steps_ && step > 0.0f ? (position - c->syncedPosition_) / step : glm::vec3(0.0f);
      c->syncedPosition_ = position;
      c->syncedStep_ = steps_;
    }
  }
}

void PhysicsSystem::WriteBackBodies() {
  // Resting bodies matter only when one was asked to move; then every collider is walked, in order.
  const std::vector<Collider*>& walk = restingMoves_ ? colliders_ : Simulated();
  restingMoves_ = false;
  for (Collider* c : walk) {
    Rigidbody* body = c ? c->body_ : nullptr;
    if (!body) continue;
    if (body->isKinematic && !body->movePending_) continue;
    if (c->dormant_) {
      // Nothing simulates a resting body: a move asked of it lands at once.
      if (body->movePending_) c->transform().SetPose(body->pendingPosition_, body->pendingRotation_);
      body->movePending_ = false;
      continue;
    }
    body->movePending_ = false;
    // A body that was already asleep when its pose was last written has not moved since; while nothing
    // moved its transform either, writing the same pose again would only mark its children for work.
    const bool asleep = physics_.IsAwake(c->id_) == std::optional<bool>(false);
    const bool settled = asleep && c->wroteAsleep_ && c->transform().worldVersion() == c->syncedVersion_;
    c->wroteAsleep_ = asleep;
    if (settled) continue;
    if (auto pose = physics_.GetPose(c->id_)) {
      Transform& t = c->transform();
      t.SetPose(pose->position, pose->rotation);
      // What physics wrote is what it holds: the next step need not give it back.
      c->syncedVersion_ = t.worldVersion();
      c->syncedPosition_ = t.position();
      c->syncedRotation_ = t.rotation();
    }
  }
}

void PhysicsSystem::DeliverTriggers() {
  events_ = physics_.TriggerEvents();
  for (const TriggerEvent& e : events_) {
    Collider* trigger = Find(e.trigger);
    Collider* other = Find(e.other);
    // A callback may have destroyed either side already.
    if (!trigger || !other || trigger->object().destroyed() || other->object().destroyed()) continue;
    world_.DeliverTriggerEnter(trigger->object(), *other);
    if (trigger->object().destroyed() || other->object().destroyed() || !Find(e.trigger)) continue;
    world_.DeliverTriggerEnter(other->object(), *trigger);
  }
}

void PhysicsSystem::PhysicsStep(float step) {
  ++steps_;
  SyncFromTransforms(step);
  physics_.Step(step);
  WriteBackBodies();
  DeliverTriggers();
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  const auto hit = physics_.RayCast(origin, direction, maxDistance, layerMask);
  if (!hit) return std::nullopt;
  return RaycastHit{Find(hit->collider), hit->point, hit->normal, hit->distance};
}

}  // namespace tr
