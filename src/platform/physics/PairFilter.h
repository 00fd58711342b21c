// Who may touch whom, and the narrow phase that turns trigger pairs into overlaps instead of contacts.
// Bullet leaves out pairs of two static or kinematic objects; triggers need exactly those, so we decide
// here. Internal to the physics library.
#pragma once

#include <compare>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/physics/TriggerTracker.h"

namespace tr::bullet {

// How deep two shapes must overlap to count for a trigger, units: resting on a surface is not being in it.
inline constexpr float kOverlapSlop = 1e-4f;

// Broadphase rule: layers interact (proxy group = the layer's bit, mask = its matrix row), the two are not
// joined with collisions off, and the pair can matter: a trigger or a dynamic body on either side.
// Static-static, static-kinematic and kinematic-kinematic solid pairs never become pairs at all, which is
// what keeps a crowd of kinematic runners cheap.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Runs Bullet's collision algorithms as usual for solid pairs; for pairs with a trigger it runs them into a
// probe that records whether the shapes overlap now and keeps no contact points, so the solver never sees
// a trigger and no stale point can make an overlap outlive its shapes. A trigger pair where neither side
// can have moved this step (see kMovedBit) is not tested again: it keeps what `memory` says of last step.
class OverlapDispatcher final : public btCollisionDispatcher {
 public:
  OverlapDispatcher(btCollisionConfiguration* configuration, const TriggerTracker& memory);

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

  // Trigger overlaps found since the caller last cleared it: dispatch order, duplicates across substeps.
  std::vector<OverlapPair>& Overlaps() { return overlaps_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  const TriggerTracker& memory_;
  std::vector<OverlapPair> overlaps_;
};

}  // namespace tr::bullet
