// GameUiComponents: registers the component types of src/ui/ with the data loader, under the names the scene
// and template files use: the HUD, trackers, level bar, leaderboard, coins, switches and cues. The executable
// calls it with the other folders' (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterGameUiComponents(ComponentRegistry& registry);

}  // namespace tr
