/*
 * Picks the live camera by priority and points the cameras at what they follow. On the first frame
 * the starting angle is applied, then a bonus level aims the following cameras at the target
 * group; later calls to SetTarget replace that aim.
 */
#include "camera/CameraController.h"

#include "match/GameManager.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/data/FieldReaders.h"

namespace tr {

SingleInstance<CameraController> CameraController::instance;

namespace {
// Counts by position in the list, whereas SwitchCamera goes by object name, so reordering the list
// changes which cameras follow.
constexpr std::size_t kFollowingCameras = 3;
}

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Field("cameras", &CameraController::cameras).Field("cameraAngle", &CameraController::cameraAngle);
}

void CameraController::OnCreate() {
  if (!instance.Claim(*this)) world().Destroy(object());
}

void CameraController::OnFirstFrame() {
  SwitchCamera(cameraAngle);
  GameManager* match = GameManager::instance.get();
  if (match && match->levelType == LevelType::Bonus) {
    if (TargetGroup* group = world().FindComponentOfType<TargetGroup>()) {
      for (std::size_t i = 0; i < cameras.size() && i < kFollowingCameras; ++i) {
        if (VirtualCamera* cam = cameras[i].get()) {
          // The target field stays untouched here, so GetTarget does not report the group.
          cam->SetLookAt(&group->transform());
          cam->SetFollow(&group->transform());
        }
      }
    }
  }
}

void CameraController::SwitchCamera(CameraAngle angle) {
  const std::string_view name = EnumName(angle);
  for (const Ref<VirtualCamera>& c : cameras) {
    // For Side, the camera object named "Side" gets 1 and the others 0; if no name matches, all
    // get 0.
    if (VirtualCamera* cam = c.get()) cam->SetPriority(cam->object().name() == name ? 1 : 0);
  }
}

void CameraController::SetTarget(Transform* newTarget) {
  for (std::size_t i = 0; i < cameras.size() && i < kFollowingCameras; ++i) {
    if (VirtualCamera* cam = cameras[i].get()) {
      cam->SetLookAt(newTarget);
      cam->SetFollow(newTarget);
    }
  }
  target = newTarget;
}

void CameraController::StopTracking() {
  for (const Ref<VirtualCamera>& c : cameras) {
    if (VirtualCamera* cam = c.get()) cam->object().SetActive(false);
  }
}

void CameraController::StartTracking() {
  for (const Ref<VirtualCamera>& c : cameras) {
    if (VirtualCamera* cam = c.get()) cam->object().SetActive(true);
  }
}

}  // namespace tr
