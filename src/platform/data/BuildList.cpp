/*
 * Loads the scene list from JSON, stopping at the first problem, which is added to the errors with
 * the position of the bad entry.
 */
#include "platform/data/BuildList.h"

#include <nlohmann/json.hpp>

#include "platform/data/ReadContext.h"

namespace tr {

std::optional<BuildList> BuildList::Load(Assets& assets, DataErrors& errors) {
  const std::string file = "scenes/build.json";
  auto json = assets.ReadJson(file, errors);
  if (!json) return std::nullopt;
  if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
    errors.Add({file, "", "scenes", "expected {\"scenes\": [\"scenes/menu.json\", ...]}"});
    return std::nullopt;
  }
  BuildList list;
  const nlohmann::json& scenes = (*json)["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      errors.Add({file, "", "scenes" + IndexPart(i), "expected the path of a scene file"});
      // One bad entry rejects the whole list; skipping it would shift the build index of each
      // scene after it.
      return std::nullopt;
    }
    // An empty result means the path is accepted; otherwise the text is appended to the error.
    if (const std::string problem = assets.FileProblem(scenes[i].get<std::string>()); !problem.empty()) {
      errors.Add({file, "", "scenes" + IndexPart(i), "expected the path of a scene file: " + problem});
      return std::nullopt;
    }
    list.scenes.push_back(scenes[i].get<std::string>());
  }
  return list;
}

}  // namespace tr
