// MatchComponents: registers the component types of src/match/ with the data loader, under the names the
// scene and template files use: the match controller, the level loader and its buttons. The executable calls
// it with the other folders' (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterMatchComponents(ComponentRegistry& registry);

}  // namespace tr
