// The state behind PhysicsWorld: Bullet's objects, the collider and joint slots, and their upkeep.
// Internal to the physics library: shared by PhysicsWorld.cpp and its Joints and Rays companions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/CapsuleContacts.h"
#include "platform/physics/ColliderSlot.h"
#include "platform/physics/CrowdBroadphase.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerTracker.h"

namespace tr {
namespace bullet {

struct JointSlot {
  std::uint32_t generation = 0;  // of the live joint, or of the last one while the slot is free
  bool alive = false;
  bool inWorld = false;  // in Bullet's world: only while both bodies are enabled
  ColliderId a;
  ColliderId b;
  std::unique_ptr<btTypedConstraint> constraint;
};

// A collider's broadphase bounds, copied out side by side for the rays of a few layers.
struct MemberBounds {
  btVector3 min;
  btVector3 max;
  std::uint32_t index;  // collider slot
};

struct LayerBounds {
  std::uint64_t version = ~std::uint64_t{0};  // PhysicsWorld::Impl::boundsVersion when taken
  std::vector<MemberBounds> members;
};

}  // namespace bullet

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& settings);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  bullet::ColliderSlot* Find(ColliderId id);
  const bullet::ColliderSlot* Find(ColliderId id) const;
  bullet::JointSlot* Find(JointId id);
  const bullet::JointSlot* Find(JointId id) const;

  void AddToBullet(bullet::ColliderSlot& slot);
  void RemoveFromBullet(bullet::ColliderSlot& slot);
  // Keeps layerMembers in step with the colliders in Bullet's world.
  void JoinLayer(bullet::ColliderSlot& slot);
  void LeaveLayer(bullet::ColliderSlot& slot);
  // Re-files a collider in the broadphase after its layer or joints changed, so its pairs follow the rules.
  void RefreshPairs(bullet::ColliderSlot& slot);
  // Wakes the dynamic bodies whose bounds touch `slot`, before it goes away from under them.
  void WakeNeighbours(const bullet::ColliderSlot& slot);
  // Teleports the shape; no velocity for kinematic bodies.
  void Teleport(bullet::ColliderSlot& slot, const Pose& pose);
  void QueueMove(std::uint32_t index, bullet::ColliderSlot& slot);
  // Flags the collider as moved for this step, so its trigger pairs are tested again.
  void MarkMoved(bullet::ColliderSlot& slot);
  void ClearMoved();
  void ApplyPendingMoves(int substep, int substeps);
  void ClearPendingMoves();
  // Moves resting bodies' rest clocks on so they sleep after settings.sleepAfter rather than Bullet's own
  // deactivation time (a process-wide value we only read).
  void PaceSleep(float step);

  // Both ids must name distinct live colliders with bodies; otherwise says why in `error`.
  bool FindBodies(ColliderId a, ColliderId b, bullet::ColliderSlot*& slotA, bullet::ColliderSlot*& slotB,
                  PhysicsError* error);
  JointId AddJoint(std::unique_ptr<btTypedConstraint> constraint, ColliderId a, ColliderId b);
  void DestroyJoint(std::uint32_t index);
  void RemoveJointsOf(ColliderId id);
  // Puts each joint of `id` in Bullet's world exactly when both its bodies are enabled.
  void SyncJointsOf(ColliderId id);

  bullet::TriggerTracker triggers;  // before the dispatcher, which reads it

  // Bullet's pieces; the world is declared last so it is destroyed first.
  bullet::CapsuleContactsCreateFunc capsuleFirst{false};  // before the dispatcher that points at them
  bullet::CapsuleContactsCreateFunc capsuleSecond{true};
  // Bullet keeps pools of contact manifolds and pair algorithms; past a pool's size it allocates as needed.
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  bullet::OverlapDispatcher dispatcher{&configuration, triggers};
  bullet::PairFilter pairFilter;
  bullet::CrowdBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<bullet::ColliderSlot> colliders;
  std::vector<std::uint32_t> freeColliders;  // reused last-freed first
  std::vector<bullet::JointSlot> joints;
  std::vector<std::uint32_t> freeJoints;
  std::vector<std::uint32_t> pendingMoves;  // slot indices with a move for the next step
  std::vector<Pose> moveStarts;             // pose of each pending mover as the step began
  std::vector<std::uint32_t> moved;         // slot indices flagged with kMovedBit until the step ends
  std::vector<bullet::OverlapPair> entered;
  std::vector<TriggerEvent> events;
  LayerMatrix layers;
  // Slot indices of the colliders in Bullet's world, by layer: a ray cast on a few layers tests their
  // members directly instead of walking the whole broadphase tree.
  std::array<std::vector<std::uint32_t>, kPhysicsLayerCount> layerMembers;
  // The members' bounds packed side by side for those rays, taken afresh once anything may have moved,
  // joined or left a layer since (boundsVersion counts such changes). Filled by const ray casts, hence
  // mutable; the world is used from one thread.
  mutable std::array<bullet::LayerBounds, kPhysicsLayerCount> layerBounds;
  std::uint64_t boundsVersion = 0;
  PhysicsSettings settings;
  glm::vec3 gravity{0.0f};
  int substeps = 1;
  std::size_t liveColliders = 0;
};

}  // namespace tr
