// Remembers which trigger pairs overlapped last step and reports the pairs that are new this step.
// Works on ids only; it knows nothing of Bullet or of what the colliders belong to. Internal.
#pragma once

#include <compare>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tr::bullet {

// A trigger and a collider it overlaps; `trigger` is the lower slot index when both are triggers.
struct OverlapPair {
  ColliderId trigger;
  ColliderId other;
  friend auto operator<=>(const OverlapPair&, const OverlapPair&) = default;
};

class TriggerTracker {
 public:
  // Takes this step's overlaps (any order, duplicates allowed) and writes to `entered`, sorted, the pairs
  // that did not overlap last step. `current` is left empty with its capacity kept for the next step.
  void Update(std::vector<OverlapPair>& current, std::vector<OverlapPair>& entered);

  // Drops the remembered overlaps of a collider, so that it enters again if it comes back (re-enabled).
  void Forget(ColliderId id);

  // Whether the pair overlapped at the last Update.
  bool WasOverlapping(const OverlapPair& pair) const;

 private:
  std::vector<OverlapPair> previous_;  // sorted, unique
};

}  // namespace tr::bullet
