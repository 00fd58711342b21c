// The physics world: colliders, rigid bodies, ragdoll joints, trigger-enter events and ray casts, on Bullet.
// Knows nothing of scene objects or components; callers map colliders back through ColliderDesc::userData
// or ColliderId::index (a dense slot number, reused after removal, so a wrapper can index a vector by it).
//
// How trigger overlaps are found: Bullet's own pair rules skip static and kinematic pairs, so our broadphase
// filter admits any pair with a trigger on one side (after the layer matrix), and our dispatcher runs
// Bullet's collision algorithm for such a pair into a probe that only notes "overlapping now", adding no
// contact points. Each step's sorted overlap list, compared with the previous step's, gives the enters.
//
// Limitations:
// - Discrete collision only (no continuous collision): a fast small body can pass through a thin wall,
//   and a trigger can miss a collider that crosses it entirely within one step.
// - Static colliders moved with SetPose have no velocity: they do not push bodies and do not wake a body
//   that fell asleep; use a kinematic body for moving props that push things.
// - No scale: sizes in ColliderDesc are final. Only box, sphere and capsule shapes.
// - One thread. Same calls in the same order give the same results.
// - A trigger overlap needs the shapes to interpenetrate by more than 0.1 mm: resting on a trigger's top
//   face is not being inside it. Two colliders that have not moved are not re-tested; their last result
//   stands (moving means SetPose, a Move*, an awake dynamic body, or being created or enabled).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/ColliderDesc.h"
#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsTypes.h"

namespace tr {

// A ray as RayCast takes it.
struct RaySegment {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  float maxDistance = 0.0f;
};

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // world gravity, units/s²
  int substeps = 1;                       // Bullet steps per Step() call, 1 or more
  int solverIterations = 10;              // constraint solver iterations per Bullet step
  float broadphasePrediction = 1.0f;      // moving bounds grow ahead of travel by this fraction of their
                                          // size, so movers re-sort in the broadphase less often; 0–2
  int crowdLayer = -1;                    // while this layer ignores itself, its colliders' moves never
                                          // search one another in the broadphase (a crowd of runners);
                                          // -1: no such layer
  int expectedColliders = 64;             // slots reserved up front
  float sleepAfter = 2.0f;                // seconds a dynamic body rests (under the speeds below, with
                                          // all it touches) before it falls asleep
  float restingSpeed = 0.8f;              // a body moving slower than this counts as resting, units/s
  float restingSpin = 1.0f;               // ... and turning slower than this, radians/s
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Colliders -------------------------------------------------------------------------------------

  // Adds a collider. On bad data returns a null id and, when `error` is given, says which field is wrong.
  ColliderId CreateCollider(const ColliderDesc& desc, PhysicsError* error = nullptr);
  // Removes a collider and every joint attached to it. Returns false for an unknown or removed id.
  // Events already reported by the last Step keep their copy of its id and user data.
  bool RemoveCollider(ColliderId id);
  bool IsValid(ColliderId id) const;
  std::size_t ColliderCount() const;

  // A disabled collider stays valid but leaves the simulation: no contacts, no triggers, no ray hits.
  // Enabling it again while it overlaps a trigger reports a new enter.
  bool SetEnabled(ColliderId id, bool enabled);

  std::optional<std::uint64_t> UserData(ColliderId id) const;
  // Moves a collider to another layer (0–31); its pairs are re-sorted at once.
  bool SetLayer(ColliderId id, int layer);
  std::optional<int> Layer(ColliderId id) const;

  // --- Pose ------------------------------------------------------------------------------------------

  // Teleports the owner pose at once, for any kind. Cancels pending moves; gives a kinematic body zero
  // velocity and a dynamic body keeps its velocity.
  bool SetPose(ColliderId id, const Pose& pose);
  // The owner pose now. Dynamic bodies move in Step(), so read them after it.
  std::optional<Pose> GetPose(ColliderId id) const;

  // Asks a kinematic body to reach this position during the next Step(), moving with the velocity that
  // takes it there, so dynamic bodies in the way are pushed. The pose does not change before the step.
  // For a static collider or a dynamic body it is a SetPose carried out at the start of the next step.
  bool MovePosition(ColliderId id, glm::vec3 position);
  // Rotation counterpart of MovePosition; both may be given for the same step.
  bool MoveRotation(ColliderId id, const glm::quat& rotation);

  // --- Bodies ----------------------------------------------------------------------------------------

  std::optional<MotionKind> Motion(ColliderId id) const;
  // Switches a body between kinematic and dynamic (a ragdoll falls, then is revived). Static colliders
  // have no body and cannot switch; neither can a body become static. A body turned dynamic keeps the
  // velocity it was last moved with; a body turned kinematic stops where it is.
  bool SetMotion(ColliderId id, MotionKind motion);
  // Gravity on or off for a body; it applies while the body is dynamic.
  bool SetUseGravity(ColliderId id, bool useGravity);

  // Velocities of a body: measured for a kinematic body (from its last move), simulated for a dynamic one.
  std::optional<glm::vec3> LinearVelocity(ColliderId id) const;   // units/s
  std::optional<glm::vec3> AngularVelocity(ColliderId id) const;  // radians/s, world axis
  // Set the velocity of a dynamic body (false for other kinds).
  bool SetLinearVelocity(ColliderId id, glm::vec3 velocity);
  bool SetAngularVelocity(ColliderId id, glm::vec3 velocity);
  // Adds an impulse (kg·units/s) at a world point to a dynamic body, waking it.
  bool ApplyImpulse(ColliderId id, glm::vec3 impulse, glm::vec3 worldPoint);
  // Whether a dynamic body is awake (simulated each step); false once it has fallen asleep, empty for a
  // static collider, a kinematic body or an unknown id.
  std::optional<bool> IsAwake(ColliderId id) const;

  // --- Joints ----------------------------------------------------------------------------------------

  // Joins two bodies (kinematic or dynamic, not static); collisions between them are turned off while the
  // joint exists. Returns a null id on bad data or ids, with the reason in `error` when given.
  JointId CreateHingeJoint(const HingeJointDesc& desc, PhysicsError* error = nullptr);
  JointId CreateConeTwistJoint(const ConeTwistJointDesc& desc, PhysicsError* error = nullptr);
  bool RemoveJoint(JointId id);
  bool IsValid(JointId id) const;

  // --- Layers ----------------------------------------------------------------------------------------

  // Whether colliders on layers a and b (0–31) touch: contacts and trigger overlaps. All pairs are on at
  // first; turning a layer off against itself keeps a crowd on it from ever testing against each other.
  // Existing pairs of the two layers are re-sorted at once.
  bool SetLayersInteract(int a, int b, bool interact);
  bool LayersInteract(int a, int b) const;

  // --- Simulation ------------------------------------------------------------------------------------

  // Advances by dt seconds (the engine uses 0.02): pending moves, then `substeps` Bullet steps, then the
  // trigger events of the step. dt <= 0 simulates nothing, reports no events and keeps pending moves.
  void Step(float dt);

  // New trigger overlaps found by the last Step, ordered by (trigger, other) slot index. One event per
  // pair and per entry, whichever side moved; none while the overlap lasts; a new one after the pair
  // separates for a step and meets again. The list is only rewritten by Step(), so callers may remove
  // colliders while walking it; an event may then name a collider that IsValid() no longer accepts.
  const std::vector<TriggerEvent>& TriggerEvents() const;

  // --- Queries ---------------------------------------------------------------------------------------

  // Closest collider on a layer in `layerMask` along a ray of at most maxDistance, triggers included.
  // `direction` need not be unit length (zero gives no hit). A collider the ray starts inside is not
  // reported (a runner's ray never sees its own capsule); rays see poses as of the last SetPose or step.
  std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask = kAllPhysicsLayers) const;
  // A first look for a fan of short rays: false when no collider on the layers has bounds that meet the
  // box around all of them, and then RayCast gives no hit for any of them; true when one may.
  bool RaysMayHit(std::span<const RaySegment> rays, std::uint32_t layerMask) const;

  void SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;
  // The settings the world was made with.
  const PhysicsSettings& Settings() const;

 private:
  struct Impl;  // Bullet's world, the collider and joint slots, the trigger bookkeeping
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr
