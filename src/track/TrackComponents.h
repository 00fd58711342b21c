// TrackComponents: registers the component types of src/track/ with the data loader, under the names the
// scene and template files use: track events, the finish and the hazards. The executable calls it with the
// other folders' (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterTrackComponents(ComponentRegistry& registry);

}  // namespace tr
