/*
 * Binds the three camera classes to fixed text names in the registry it is handed, keeping no
 * state of its own.
 */
#include "platform/camera/CameraComponents.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"

namespace tr {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.Register<CameraBrain>("CameraBrain");
  registry.Register<TargetGroup>("TargetGroup");
}

}  // namespace tr
