// GameCameraComponents: registers the component types of src/camera/ with the data loader, under the names
// the scene and template files use: the camera director. The executable calls it with the other folders'
// (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterGameCameraComponents(ComponentRegistry& registry);

}  // namespace tr
