#include "app/GameRegistry.h"

#include "platform/engine/Engine.h"
#include "platform/path/PathComponent.h"

namespace tr {

void RegisterGame(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  r.Register<Path>("Path");
}

}  // namespace tr
