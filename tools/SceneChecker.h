// SceneChecker: the rules a level must keep beyond what the loader checks, read from a dormant scene; each
// problem is one DataError naming the file, the object and the field. It plays nothing (MatchSampler does).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/GameTypes.h"
#include "platform/data/DataError.h"

namespace tr {

class DormantScene;

// The rules: every camera event has its trigger, placed on the event path; spikes keep a beat (attackTime
// above 0); every lane passes through the finish line's volume; a crowd has a spawn point per member and
// stands at the origin; exactly one path is the unraced "Event Path" and carries the PathEvents; every
// camera angle in use has its camera in the director's list; level loader ranges hold levels of their kind.
struct CheckContext {
  std::vector<std::string> buildList;  // scene asset paths by build index
  // The level type of the scene at a build index; nullopt when it is no level (no match controller) or
  // does not load.
  std::function<std::optional<LevelType>(int)> levelTypeOf;
};

// What the checker learnt about the scene.
struct SceneFacts {
  bool isLevel = false;  // it has a match controller
  LevelType levelType = LevelType::Race;
};

SceneFacts CheckSceneData(DormantScene& scene, const CheckContext& context, DataErrors& errors);

// The level type of a dormant scene's match controller, nullopt when it has none.
std::optional<LevelType> LevelTypeOf(const DormantScene& scene);

}  // namespace tr
