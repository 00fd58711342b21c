// PoseRefresher: brings the animated pose of a transform up to date on demand. An animation that poses
// its bones only while something watches them leaves them stale otherwise; whoever is about to take a
// bone over (physics waking a ragdoll part) asks first. The animation system offers it as a world service;
// in a world without one, poses are never stale.
#pragma once

namespace tr {

class Transform;

class PoseRefresher {
 public:
  virtual ~PoseRefresher() = default;
  // Poses `bone` (and the rest of its figure) as its animation stands now, if that was left undone.
  virtual void RefreshPose(Transform& bone) = 0;
};

}  // namespace tr
