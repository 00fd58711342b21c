// RunnerComponents: registers the component types of src/runners/ with the data loader, under the names the
// scene and template files use: runners and their control, skins, names and the bonus crowd. The executable
// calls it with the other folders' (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterRunnerComponents(ComponentRegistry& registry);

}  // namespace tr
