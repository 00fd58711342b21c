// SceneChecker: what a level needs beyond what the loader checks, read from a dormant scene: every camera
// event has its trigger on the event path, spikes keep a beat, every lane passes through the finish line,
// the crowd has a spawn point per member, exactly one path is the unraced "Event Path", every camera angle
// in use has its camera, and the level loader's ranges hold levels of their kind. Each problem is one
// DataError naming the file, the object and the field. It plays nothing (MatchSampler does).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/GameTypes.h"
#include "platform/data/DataError.h"

namespace tr {

class DormantScene;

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
