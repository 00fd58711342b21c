// The camera component types that scenes and templates may use: VirtualCamera, CameraBrain, TargetGroup.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace tr
