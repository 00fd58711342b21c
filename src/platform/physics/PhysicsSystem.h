// PhysicsSystem: the engine system over PhysicsWorld. Each physics step it mirrors moved transforms
// into their colliders, simulates, writes dynamic bodies back to their transforms and delivers the
// step's trigger contacts to the components of both objects (over a copy of the event list, so a
// callback may destroy objects). Ray casts go through it too.
//
// Dormant layers: a kinematic body on a layer marked with SetDormantWhileKinematic is registered but kept
// out of the simulation while it is kinematic (no contacts, no trigger contacts, no ray hits, its joints
// idle), and its transform is not mirrored. When it turns dynamic it wakes where its transform stands,
// moving with the collider above it in the hierarchy (the velocity of that collider's last move). This is
// for ragdoll parts that the animation poses while their figure runs and that only matter once it falls.
//
// Cosmetic layers: bodies on a layer marked with SetCosmeticLayer move nothing but themselves — no
// component takes their contacts, no rule reads where they lie — so they only matter to a picture. While
// nothing draws the world (Engine::SetDrawn, which a renderer turns on) a dynamic body on such a layer rests out
// of the simulation where its transform stands, as a dormant kinematic body does; once the world is drawn
// it wakes there. A headless game keeps a fallen runner's ragdoll still; a window sees it tumble.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace tr {

class Collider;
class World;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(World& world, const PhysicsSettings& settings = {});
  // Layer pairs that neither collide nor report trigger contacts (a crowd on one layer, runners and
  // their own ragdoll parts).
  void IgnoreLayerPair(int a, int b);
  // Kinematic bodies on `layer` rest out of the simulation until they turn dynamic (see above). Applies
  // to colliders registered from now on; set it before the scene loads.
  void SetDormantWhileKinematic(int layer, bool dormant = true);
  bool DormantWhileKinematic(int layer) const;
  // Dynamic bodies on `layer` are simulated only while the world is drawn (see above). Set it before the
  // scene loads.
  void SetCosmeticLayer(int layer, bool cosmetic = true);
  bool CosmeticLayer(int layer) const;
  // Whether anything draws this world (the engine's setting); off until a renderer says so. Turning it on
  // wakes the resting dynamic bodies of the cosmetic layers where they stand; turning it off rests them.
  void SetDrawn(bool drawn) override;
  bool drawn() const { return drawn_; }
  ~PhysicsSystem() override;
  const char* name() const override { return "physics"; }

  void PhysicsStep(float step) override;

  // The closest hit within maxDistance on the layers of layerMask (bit n = layer n); triggers count.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t layerMask) const;
  // False when none of the rays can hit anything on the layers (PhysicsWorld::RaysMayHit).
  bool RaysMayHit(std::span<const RaySegment> rays, std::uint32_t layerMask) const {
    return physics_.RaysMayHit(rays, layerMask);
  }

  PhysicsWorld& physicsWorld() { return physics_; }

  // Used by the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Rebuild(Collider& collider);  // a Rigidbody appeared on the collider's object
  // Switches the collider's body between kinematic and dynamic, waking or resting it on a dormant layer.
  void SetKinematic(Collider& collider, bool kinematic);
  // The registered collider with this id, or nullptr (removed since, or never registered here).
  Collider* Find(ColliderId id) const;
  // A body resting out of the simulation was asked to move: the next write-back lands the move.
  void NoteRestingMove() { restingMoves_ = true; }

 private:
  // The colliders in the simulation, in registration order; worked out again after any collider joins,
  // leaves, rests or wakes, so the per-step walks pass over a crowd's resting ragdoll parts untouched.
  const std::vector<Collider*>& Simulated();
  void SqueezeOutHoles();
  void SyncFromTransforms(float step);
  void WriteBackBodies();
  void DeliverTriggers();
  // Whether a body of this motion on this layer rests out of the simulation now.
  bool RestsOut(int layer, bool kinematic) const;
  void Rest(Collider& collider);
  // Back into the simulation where the transform stands; a dynamic body carries its figure's motion.
  void Wake(Collider& collider, MotionKind motion);
  glm::vec3 CarriedVelocity(const Collider& collider) const;

  World& world_;
  PhysicsWorld physics_;
  // Registration order (parents before children): the write-back order. An unregistered collider leaves a
  // hole (nullptr) where it stood, so leaving costs no search and the order of the others holds; the
  // holes are squeezed out once they are half the list.
  std::vector<Collider*> colliders_;
  std::size_t holes_ = 0;             // nullptr entries in colliders_
  std::vector<Collider*> bySlot_;     // by ColliderId::index, for events and ray hits
  std::vector<Collider*> simulated_;  // see Simulated()
  bool simulatedStale_ = true;
  bool restingMoves_ = false;         // see NoteRestingMove()
  std::vector<TriggerEvent> events_;  // copy of the step's events
  std::uint64_t nextUserData_ = 1;
  std::uint64_t steps_ = 0;           // physics steps run
  std::uint32_t dormantLayers_ = 0;   // bit n: layer n rests while kinematic
  std::uint32_t cosmeticLayers_ = 0;  // bit n: layer n's dynamic bodies rest while nothing draws
  bool drawn_ = false;
};

// The world's physics, or nullptr in a world without one (tools, some tests).
PhysicsSystem* Physics(World& world);

}  // namespace tr
