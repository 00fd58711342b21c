// PhysicsSystem: the engine system over PhysicsWorld. Each physics step it mirrors moved transforms
// into their colliders, simulates, writes dynamic bodies back to their transforms and delivers the
// step's trigger contacts to the components of both objects (over a copy of the event list, so a
// callback may destroy objects). Ray casts go through it too.
#pragma once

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
  ~PhysicsSystem() override;
  const char* name() const override { return "physics"; }

  void PhysicsStep(float step) override;

  // The closest hit within maxDistance on the layers of layerMask (bit n = layer n); triggers count.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t layerMask) const;

  PhysicsWorld& physicsWorld() { return physics_; }

  // Used by the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Rebuild(Collider& collider);  // a Rigidbody appeared on the collider's object
  Collider* Find(std::uint64_t userData) const;

 private:
  void SyncFromTransforms();
  void WriteBackBodies();
  void DeliverTriggers();

  World& world_;
  PhysicsWorld physics_;
  std::vector<Collider*> colliders_;  // registration order (parents before children): the write-back order
  std::vector<TriggerEvent> events_;  // copy of the step's events
  std::uint64_t nextUserData_ = 1;
};

// The world's physics, or nullptr in a world without one (tools, some tests).
PhysicsSystem* Physics(World& world);

}  // namespace tr
