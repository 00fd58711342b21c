// CameraController: decides which of the level's fixed camera angles is live and what the cameras follow:
// the player's runner in a race, the crowd's target group in a bonus level; freezes the view while the
// player's runner lies on the ground and lets go of the target when the match ends.
#pragma once

#include <vector>

#include "camera/CameraAngle.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class VirtualCamera;

class CameraController : public Component {
 public:
  static SingleInstance<CameraController> instance;

  std::vector<Ref<VirtualCamera>> cameras;      // only the first three take the follow target
  CameraAngle cameraAngle = CameraAngle::Back;  // made live before the first frame
  Ref<Transform> target;

  static void Describe(TypeBuilder<CameraController>& t);

  void SwitchCamera(CameraAngle angle);
  void SetTarget(Transform* newTarget);
  Transform* GetTarget() const { return target.get(); }
  void StopTracking();
  void StartTracking();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace tr
