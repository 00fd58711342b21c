// GameRegistry: adds every engine system and registers every component type, engine and game alike.
#pragma once

namespace tr {

class Engine;

void RegisterGame(Engine& engine);

}  // namespace tr
