/*
 * Runs a Bullet world whose colliders and joints sit in numbered slots and are reached through
 * generation-checked ids. Calls that take an id look up its slot with Find, answer false or an
 * empty value when that fails, and otherwise work on the slot and its Bullet object together. Only
 * enabled slots are in Bullet, and layerMembers lists those same slots by layer, so AddToBullet
 * and RemoveFromBullet keep the two in step. Moves asked for between steps wait in pendingMoves
 * until Step carries them out over its substeps, empties the queue and turns the overlaps gathered
 * on the way into trigger events.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace tr {

using bullet::ColliderSlot;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Accepts 0 to 31, the numbers LayerBit can shift by; a crowdLayer of -1 fails here and so sets up
// no crowd group.
bool ValidLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

// Collects the dynamic bodies whose broadphase bounds touch a box.
class WakeCallback final : public btBroadphaseAabbCallback {
 public:
  explicit WakeCallback(const btCollisionObject* self) : self_(self) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The dynamic bit is kept on the Bullet object itself, so no slot lookup is needed. Activating
    // a body also restarts its rest clock.
    if (object != self_ && (object->getUserIndex2() & bullet::kDynamicBit) != 0) object->activate(true);
    return true;
  }

 private:
  const btCollisionObject* self_;
};

// The live slot an id names, or null for a removed, reused or made-up id.
template <class Slots, class Id>
auto FindSlot(Slots& slots, Id id) -> decltype(&slots[0]) {
  // A null id carries the largest index and stops here. An id of slot 3 with generation 1 passes
  // this test but fails the next once slot 3 has been reused with generation 2.
  if (id.index >= slots.size()) return nullptr;
  auto& slot = slots[id.index];
  return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

}  // namespace

// --- Impl ---------------------------------------------------------------------------------------------

btDefaultCollisionConstructionInfo PhysicsWorld::Impl::PoolSizes() {
  // Bullet's default pools (4096 each, about 4 MB) are filled in when the world is made, which was the
  // largest single cost of starting the game. A race peaks at about 270 of each; a bonus level whose crowd
  // falls in heaps reaches 800, and its extra manifolds (800 bytes each) come from the heap.
  btDefaultCollisionConstructionInfo info;
  // With 800 manifolds in use, 512 come from this pool and 288 from the heap; the 1024 algorithm
  // entries hold 800 without spilling.
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

// Step divides by substeps, so the count is raised to at least 1 here; a setting of 0 or less runs
// one substep.
PhysicsWorld::Impl::Impl(const PhysicsSettings& s)
    : settings(s), gravity(s.gravity), substeps(std::max(1, s.substeps)) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  // A capsule's contacts with a box or a sphere come straight from its segment (CapsuleContacts.h).
  for (const int other : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
    // Bullet picks the algorithm by the ordered pair of shape types, so both orders need an entry:
    // one for the capsule first, one for it second.
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, other, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(other, CAPSULE_SHAPE_PROXYTYPE, &capsuleSecond);
  }
  broadphase.setVelocityPrediction(std::clamp(settings.broadphasePrediction, 0.0f, 2.0f));
  if (ValidLayer(settings.crowdLayer)) broadphase.SetCrowdGroup(static_cast<int>(LayerBit(settings.crowdLayer)));
  // Only awake objects get new bounds each step; statics are asleep and SetPose updates them itself.
  world.setForceUpdateAllAabbs(false);
  world.setGravity(ToBt(settings.gravity));
  world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  const auto reserve = static_cast<std::size_t>(std::max(0, settings.expectedColliders));
  colliders.reserve(reserve);
  pendingMoves.reserve(reserve);
  moveStarts.reserve(reserve);
  moved.reserve(reserve);
  dispatcher.Overlaps().reserve(reserve);
  events.reserve(reserve);
  entered.reserve(reserve);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world still points at our objects until they leave it; take them out before anything dies.
  for (std::uint32_t index = 0; index < joints.size(); ++index) {
    // Joints go before the colliders because a Bullet constraint refers to the bodies it joins.
    if (joints[index].alive) DestroyJoint(index);
  }
  for (ColliderSlot& slot : colliders) {
    // A disabled slot has already left Bullet and its layer list; taking it out again would remove
    // some other slot's entry from the list.
    if (slot.alive && slot.enabled) RemoveFromBullet(slot);
  }
}

ColliderSlot* PhysicsWorld::Impl::Find(ColliderId id) { return FindSlot(colliders, id); }
const ColliderSlot* PhysicsWorld::Impl::Find(ColliderId id) const { return FindSlot(colliders, id); }
bullet::JointSlot* PhysicsWorld::Impl::Find(JointId id) { return FindSlot(joints, id); }
const bullet::JointSlot* PhysicsWorld::Impl::Find(JointId id) const { return FindSlot(joints, id); }

void PhysicsWorld::Impl::AddToBullet(ColliderSlot& slot) {
  const auto group = static_cast<int>(LayerBit(slot.layer));
  const auto mask = static_cast<int>(layers.Row(slot.layer));
  if (slot.body) {
    world.addRigidBody(slot.body, group, mask);
  } else {
    world.addCollisionObject(slot.object.get(), group, mask);
  }
  JoinLayer(slot);
}

// The member list holds slot numbers, read back from the Bullet object's user index, and the slot
// remembers its place in the list so that LeaveLayer needs no search. Raising boundsVersion marks
// anything worked out from the old bounds as out of date.
void PhysicsWorld::Impl::JoinLayer(ColliderSlot& slot) {
  ++boundsVersion;
  auto& members = layerMembers[static_cast<std::size_t>(slot.layer)];
  slot.layerPlace = static_cast<std::uint32_t>(members.size());
  members.push_back(static_cast<std::uint32_t>(slot.object->getUserIndex()));
}

// Fills the gap with the last member: taking slot 4 out of [4, 7, 9] gives [9, 7], and slot 9 now
// remembers place 0. It reads slot.layer, so it must run before the layer changes. When the slot
// is itself last, it overwrites its own entry and is then popped.
void PhysicsWorld::Impl::LeaveLayer(ColliderSlot& slot) {
  ++boundsVersion;
  auto& members = layerMembers[static_cast<std::size_t>(slot.layer)];
  const std::uint32_t last = members.back();
  members[slot.layerPlace] = last;
  colliders[last].layerPlace = slot.layerPlace;
  members.pop_back();
}

void PhysicsWorld::Impl::RemoveFromBullet(ColliderSlot& slot) {
  LeaveLayer(slot);
  if (slot.body) {
    world.removeRigidBody(slot.body);
  } else {
    world.removeCollisionObject(slot.object.get());
  }
}

// Files the collider's broadphase pairs again after its layer or the layer matrix changed. A
// disabled collider has no proxy to edit; AddToBullet reads the current layer and row when it is
// enabled.
void PhysicsWorld::Impl::RefreshPairs(ColliderSlot& slot) {
  if (!slot.enabled) return;  // filed afresh when enabled
  btBroadphaseProxy* proxy = slot.object->getBroadphaseHandle();
  proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(slot.layer));
  proxy->m_collisionFilterMask = static_cast<int>(layers.Row(slot.layer));
  // Bullet destroys the proxy and makes a new one with the old one's group and mask, so both are
  // written first and `proxy` must not be used after this call.
  world.refreshBroadphaseProxy(slot.object.get());
  MarkMoved(slot);
}

// Wakes dynamic bodies near a collider that is about to leave, since a sleeping body resting on it
// would otherwise stay hanging in the air. Call it while the slot is still enabled, or it returns
// at once. A trigger holds nothing up, so it wakes nobody.
void PhysicsWorld::Impl::WakeNeighbours(const ColliderSlot& slot) {
  if (!slot.enabled || slot.isTrigger) return;
  btVector3 low;
  btVector3 high;
  slot.shape->getAabb(slot.object->getWorldTransform(), low, high);
  // Widens the box by 0.05 units on each side, so a body that rests on the collider with a small
  // gap between their bounds is still found.
  const btVector3 slack(0.05f, 0.05f, 0.05f);
  WakeCallback wake(slot.object.get());
  broadphase.aabbTest(low - slack, high + slack, wake);
}

void PhysicsWorld::Impl::Teleport(ColliderSlot& slot, const Pose& pose) {
  ++boundsVersion;
  const btTransform transform = bullet::ShapeTransform(slot, pose);
  // A dynamic body keeps its velocity here and is woken, so that it reacts to its new surroundings
  // even if it was asleep.
  if (slot.body && slot.motion == MotionKind::Dynamic) {
    slot.body->setCenterOfMassTransform(transform);
    slot.body->activate(true);
  } else {
    slot.object->setWorldTransform(transform);
    // Bullet measures a kinematic body's velocity from the interpolation transform to the world
    // transform; setting both leaves no gap to measure.
    slot.object->setInterpolationWorldTransform(transform);
    if (slot.body) {
      // The next step measures a kinematic body's velocity from here, so a teleport adds none.
      const btVector3 zero(0.0f, 0.0f, 0.0f);
      slot.body->setLinearVelocity(zero);
      slot.body->setAngularVelocity(zero);
    }
  }
  // The step does not refresh the bounds of objects that are not active, so they are brought up to
  // date here; ray casts before the next step then find the collider in its new place.
  if (slot.enabled) world.updateSingleAabb(slot.object.get());
  MarkMoved(slot);
}

// Lists a slot once however many moves it is given before the step; later calls only overwrite the
// move kept in the slot.
void PhysicsWorld::Impl::QueueMove(std::uint32_t index, ColliderSlot& slot) {
  if (slot.moveQueued) return;
  slot.moveQueued = true;
  pendingMoves.push_back(index);
}

// The bit on the Bullet object keeps a slot from being listed twice, and ClearMoved uses the list
// to reset only the slots that were marked.
void PhysicsWorld::Impl::MarkMoved(ColliderSlot& slot) {
  const int bits = slot.object->getUserIndex2();
  if ((bits & bullet::kMovedBit) != 0) return;
  slot.object->setUserIndex2(bits | bullet::kMovedBit);
  moved.push_back(static_cast<std::uint32_t>(slot.object->getUserIndex()));
}

void PhysicsWorld::Impl::ClearMoved() {
  for (std::uint32_t index : moved) {
    ColliderSlot& slot = colliders[index];
    // A collider may be removed between being marked and the end of the step; its object is gone
    // then, so its bit is not touched.
    if (slot.alive) slot.object->setUserIndex2(slot.object->getUserIndex2() & ~bullet::kMovedBit);
  }
  moved.clear();
}

void PhysicsWorld::Impl::ApplyPendingMoves(int substep, int stepCount) {
  if (substep == 0) {
    // Starting poses are taken once, before the first substep, so that every substep blends from
    // the same start. A dead slot gets a placeholder pose to keep moveStarts[i] matched with
    // pendingMoves[i].
    moveStarts.clear();
    for (std::uint32_t index : pendingMoves) {
      const ColliderSlot& slot = colliders[index];
      moveStarts.push_back(slot.alive ? bullet::OwnerPose(slot, slot.object->getWorldTransform()) : Pose{});
    }
  }
  // With two substeps, a move from x = 0 to x = 4 gives t = 0.5 and x = 2, then the target itself.
  // For a step of 0.02 s that is 2 units per 0.01 s both times, a steady 200 units/s.
  const float t = static_cast<float>(substep + 1) / static_cast<float>(stepCount);
  for (std::size_t i = 0; i < pendingMoves.size(); ++i) {
    ColliderSlot& slot = colliders[pendingMoves[i]];
    // SetPose and RemoveCollider empty the move but leave the index in the queue, so an entry with
    // neither part is passed over.
    if (!slot.alive || (!slot.move.hasPosition && !slot.move.hasRotation)) continue;
    const Pose& start = moveStarts[i];
    const Pose target{slot.move.hasPosition ? slot.move.position : start.position,
                      slot.move.hasRotation ? slot.move.rotation : start.rotation};
    if (slot.motion != MotionKind::Kinematic) {
      // Teleports in the first substep only; repeating it would pull a dynamic body back to the
      // target after it had been simulated onward.
      if (substep == 0) Teleport(slot, target);
      continue;
    }
    // Only the world transform moves: Bullet turns the gap to the previous one into the body's velocity.
    const Pose at = substep + 1 == stepCount ? target
                                             : Pose{glm::mix(start.position, target.position, t),
                                                    glm::slerp(start.rotation, target.rotation, t)};
    slot.object->setWorldTransform(bullet::ShapeTransform(slot, at));
    MarkMoved(slot);
  }
}

void PhysicsWorld::Impl::PaceSleep(float step) {
  const float after = settings.sleepAfter;
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // values. Bullet's own timing stands in these cases.
  if (!(after > 0.0f) || gDeactivationTime <= 0.0f || after == gDeactivationTime) return;
  // Bullet adds the step to a body's rest clock while it rests and puts an island to sleep once every
  // clock passes gDeactivationTime; scaling each step's share makes that happen after `after` seconds.
  const float extra = step * (gDeactivationTime / after - 1.0f);
  // With Bullet's clock at 2 s and sleepAfter at 0.5, a step of 0.01 s adds 0.03 on top of
  // Bullet's 0.01, so 50 steps, or 0.5 s, reach 2. A sleepAfter above 2 makes the extra negative
  // and slows the clock.
  btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody& body = *bodies[i];
    if (body.isStaticOrKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
    const float resting = body.getDeactivationTime();
    // A clock at zero belongs to a body that is not resting, so it gets no share. The floor of 0
    // keeps a negative extra from pushing the clock below its start.
    if (resting > 0.0f) body.setDeactivationTime(std::max(resting + extra, 0.0f));
  }
}

void PhysicsWorld::Impl::ClearPendingMoves() {
  for (std::uint32_t index : pendingMoves) {
    colliders[index].moveQueued = false;
    colliders[index].move = bullet::PendingMove{};
  }
  pendingMoves.clear();
}

// --- Colliders ----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc, PhysicsError* error) {
  if (auto problem = CheckColliderDesc(desc)) {
    // The description is checked before a slot is taken, so a refused collider leaves the slots
    // and generations as they were.
    if (error) *error = std::move(*problem);
    return ColliderId{};
  }
  Impl& w = *impl_;
  std::uint32_t index = 0;
  if (!w.freeColliders.empty()) {
    index = w.freeColliders.back();
    w.freeColliders.pop_back();
  } else {
    index = static_cast<std::uint32_t>(w.colliders.size());
    w.colliders.emplace_back();
  }
  ColliderSlot& slot = w.colliders[index];
  // The generation outlives the removed collider, which is what makes its old ids fail. On
  // wrapping round it skips 0, the mark of a null id.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.alive = true;
  slot.enabled = desc.enabled;
  bullet::BuildCollider(slot, desc, index, w.gravity);
  if (slot.body) {
    slot.body->setSleepingThresholds(std::max(0.0f, w.settings.restingSpeed), std::max(0.0f, w.settings.restingSpin));
  }
  if (slot.enabled) {
    w.AddToBullet(slot);
    w.MarkMoved(slot);
  }
  ++w.liveColliders;
  return slot.Id(index);
}

bool PhysicsWorld::RemoveCollider(ColliderId id) {
  Impl& w = *impl_;
  ColliderSlot* slot = w.Find(id);
  if (!slot) return false;
  // Order matters: joints go while their bodies still exist, neighbours are woken while the slot
  // still counts as enabled, and the object leaves Bullet before it and then its shape are
  // destroyed.
  w.RemoveJointsOf(id);
  if (slot->enabled) {
    w.WakeNeighbours(*slot);
    w.RemoveFromBullet(*slot);
  }
  w.triggers.Forget(id);
  slot->alive = false;
  slot->joints.clear();
  slot->move = bullet::PendingMove{};
  slot->body = nullptr;
  slot->object.reset();
  slot->shape.reset();
  w.freeColliders.push_back(id.index);
  --w.liveColliders;
  return true;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Find(id) != nullptr; }

std::size_t PhysicsWorld::ColliderCount() const { return impl_->liveColliders; }

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  Impl& w = *impl_;
  ColliderSlot* slot = w.Find(id);
  if (!slot) return false;
  if (slot->enabled == enabled) return true;
  if (enabled) {
    slot->enabled = true;
    if (slot->body && slot->motion == MotionKind::Kinematic) {
      // A move carried out while the body was disabled changes only its world transform; closing
      // the gap here keeps that jump from being measured as velocity in the next step.
      slot->body->setInterpolationWorldTransform(slot->body->getWorldTransform());
    }
    w.AddToBullet(*slot);
    w.MarkMoved(*slot);
  } else {
    w.WakeNeighbours(*slot);
    w.RemoveFromBullet(*slot);
    slot->enabled = false;
    // Dropping the remembered overlaps lets a collider that is enabled again inside a trigger
    // report a new enter.
    w.triggers.Forget(id);
  }
  w.SyncJointsOf(id);
  return true;
}

std::optional<std::uint64_t> PhysicsWorld::UserData(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot) return std::nullopt;
  return slot->userData;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
  ColliderSlot* slot = impl_->Find(id);
  if (!slot || !ValidLayer(layer)) return false;
  if (slot->layer == layer) return true;
  // LeaveLayer needs the old layer number and JoinLayer the new one, so the change sits between
  // them. A disabled collider only stores the number.
  if (slot->enabled) impl_->LeaveLayer(*slot);
  slot->layer = layer;
  if (slot->enabled) impl_->JoinLayer(*slot);
  impl_->RefreshPairs(*slot);
  return true;
}

std::optional<int> PhysicsWorld::Layer(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot) return std::nullopt;
  return slot->layer;
}

// --- Pose ---------------------------------------------------------------------------------------------

bool PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
  ColliderSlot* slot = impl_->Find(id);
  if (!slot || !Finite(pose.position)) return false;
  // Empties any waiting move, which would otherwise carry the collider away from this pose in the
  // next step.
  slot->move = bullet::PendingMove{};
  impl_->Teleport(*slot, pose);
  return true;
}

std::optional<Pose> PhysicsWorld::GetPose(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot) return std::nullopt;
  return bullet::OwnerPose(*slot, slot->object->getWorldTransform());
}

bool PhysicsWorld::MovePosition(ColliderId id, glm::vec3 position) {
  ColliderSlot* slot = impl_->Find(id);
  if (!slot || !Finite(position)) return false;
  slot->move.hasPosition = true;
  slot->move.position = position;
  impl_->QueueMove(id.index, *slot);
  return true;
}

bool PhysicsWorld::MoveRotation(ColliderId id, const glm::quat& rotation) {
  ColliderSlot* slot = impl_->Find(id);
  if (!slot) return false;
  slot->move.hasRotation = true;
  slot->move.rotation = bullet::Normalised(rotation);
  impl_->QueueMove(id.index, *slot);
  return true;
}

// --- Bodies -------------------------------------------------------------------------------------------

std::optional<MotionKind> PhysicsWorld::Motion(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot) return std::nullopt;
  return slot->motion;
}

bool PhysicsWorld::SetMotion(ColliderId id, MotionKind motion) {
  Impl& w = *impl_;
  ColliderSlot* slot = w.Find(id);
  if (!slot || !slot->body || motion == MotionKind::Static) return false;
  if (slot->motion == motion) return true;
  // Bullet files static/kinematic and dynamic bodies differently (lists, broadphase pairs), so the body
  // leaves the world and comes back as its new kind.
  if (slot->enabled) w.RemoveFromBullet(*slot);
  bullet::ConfigureMotion(*slot, motion, w.gravity);
  if (slot->enabled) w.AddToBullet(*slot);
  // Marked as moved so that its overlaps are tested again as the new kind. Unlike disabling, the
  // switch keeps the remembered overlaps, so one that lasts is not reported twice.
  w.MarkMoved(*slot);
  return true;
}

bool PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
  Impl& w = *impl_;
  ColliderSlot* slot = w.Find(id);
  if (!slot || !slot->body) return false;
  bullet::ConfigureGravity(*slot, useGravity, w.gravity);
  return true;
}

std::optional<glm::vec3> PhysicsWorld::LinearVelocity(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot || !slot->body) return std::nullopt;
  return ToGlm(slot->body->getLinearVelocity());
}

std::optional<glm::vec3> PhysicsWorld::AngularVelocity(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot || !slot->body) return std::nullopt;
  return ToGlm(slot->body->getAngularVelocity());
}

bool PhysicsWorld::SetLinearVelocity(ColliderId id, glm::vec3 velocity) {
  ColliderSlot* slot = impl_->Find(id);
  // Being dynamic implies having a body, so this one test also covers the uses of slot->body
  // below.
  if (!slot || slot->motion != MotionKind::Dynamic || !Finite(velocity)) return false;
  slot->body->setLinearVelocity(ToBt(velocity));
  slot->body->activate(true);
  return true;
}

bool PhysicsWorld::SetAngularVelocity(ColliderId id, glm::vec3 velocity) {
  ColliderSlot* slot = impl_->Find(id);
  if (!slot || slot->motion != MotionKind::Dynamic || !Finite(velocity)) return false;
  slot->body->setAngularVelocity(ToBt(velocity));
  slot->body->activate(true);
  return true;
}

bool PhysicsWorld::ApplyImpulse(ColliderId id, glm::vec3 impulse, glm::vec3 worldPoint) {
  ColliderSlot* slot = impl_->Find(id);
  if (!slot || slot->motion != MotionKind::Dynamic || !Finite(impulse) || !Finite(worldPoint)) return false;
  // Bullet wants the point as an offset from the centre of mass: a body at (0, 1, 0) hit at (0, 2,
  // 0) has the arm (0, 1, 0), so a sideways impulse also spins it.
  const btVector3 arm = ToBt(worldPoint) - slot->body->getCenterOfMassPosition();
  slot->body->applyImpulse(ToBt(impulse), arm);
  slot->body->activate(true);
  return true;
}

std::optional<bool> PhysicsWorld::IsAwake(ColliderId id) const {
  const ColliderSlot* slot = impl_->Find(id);
  if (!slot || slot->motion != MotionKind::Dynamic) return std::nullopt;
  // A disabled dynamic body answers false rather than empty, whatever its activation state.
  return slot->enabled && slot->body->isActive();
}

// --- Layers -------------------------------------------------------------------------------------------

bool PhysicsWorld::SetLayersInteract(int a, int b, bool interact) {
  Impl& w = *impl_;
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  if (!w.layers.Set(a, b, interact)) return true;
  for (ColliderSlot& slot : w.colliders) {
    if (slot.alive && (slot.layer == a || slot.layer == b)) w.RefreshPairs(slot);
  }
  return true;
}

bool PhysicsWorld::LayersInteract(int a, int b) const {
  return ValidLayer(a) && ValidLayer(b) && impl_->layers.Interact(a, b);
}

// --- Simulation ---------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.events.clear();
  // Events are cleared before this test, so a zero, negative or NaN dt leaves an empty list, while
  // the queued moves stay for the next real step.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;

  ++w.boundsVersion;  // bodies move and movers land: bounds change
  // Cleared once per Step and not per substep, so a pair that overlaps in just one of the substeps
  // still counts.
  w.dispatcher.Overlaps().clear();
  const float h = dt / static_cast<float>(w.substeps);
  for (int substep = 0; substep < w.substeps; ++substep) {
    w.ApplyPendingMoves(substep, w.substeps);
    // maxSubSteps 0: exactly one Bullet step of h, no interpolation of our own poses.
    w.world.stepSimulation(h, 0);
    w.PaceSleep(h);
  }
  w.ClearPendingMoves();
  // The moved marks last through all the substeps, so a collider moved before the step counts as
  // moved in each of them.
  w.ClearMoved();

  w.triggers.Update(w.dispatcher.Overlaps(), w.entered);
  for (const bullet::OverlapPair& pair : w.entered) {
    // Nothing is removed during Step, so both slots still hold the colliders the pair names and
    // their user data can be copied.
    w.events.push_back(TriggerEvent{pair.trigger, pair.other, w.colliders[pair.trigger.index].userData,
                                    w.colliders[pair.other.index].userData});
  }
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return impl_->events; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  Impl& w = *impl_;
  w.gravity = gravity;
  w.world.setGravity(ToBt(gravity));
  // Bullet hands new world gravity only to active bodies in its world, so sleeping and disabled
  // ones are reached by this walk over the slots.
  for (ColliderSlot& slot : w.colliders) {
    if (slot.alive && slot.body && slot.useGravity) bullet::ConfigureGravity(slot, true, gravity);
  }
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

// SetGravity changes only the separate gravity value, so Settings().gravity still gives the one
// the world started with; ask Gravity() for the current one.
const PhysicsSettings& PhysicsWorld::Settings() const { return impl_->settings; }

}  // namespace tr
