// GameAudioComponents: registers the component types of src/audio/ with the data loader, under the names the
// scene and template files use: the sound manager and animation-event sounds. The executable calls it with
// the other folders' (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterGameAudioComponents(ComponentRegistry& registry);

}  // namespace tr
