/*
 * Registers the camera controller under the literal name that data files must spell exactly.
 */
#include "camera/GameCameraComponents.h"

#include "camera/CameraController.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

void RegisterGameCameraComponents(ComponentRegistry& registry) {
  registry.Register<CameraController>("CameraController");
}

}  // namespace tr
