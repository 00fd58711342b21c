/*
 * Ties each component type of the match to the name that data files use, so renaming a string here
 * breaks files that still use the old one.
 */
#include "match/MatchComponents.h"

#include "match/GameManager.h"
#include "match/LevelLoader.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

void RegisterMatchComponents(ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<LevelLoader>("LevelLoader");
  registry.Register<UILoaderButton>("UILoaderButton");
}

}  // namespace tr
