// GameRegistry: every component type that data may create, engine and game alike.
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace tr
