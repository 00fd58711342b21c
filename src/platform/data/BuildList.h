// BuildList: the numbered scenes of the game, from scenes/build.json ({"scenes": ["scenes/menu.json", ...]});
// a scene's position in the list is its build index.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/data/Assets.h"

namespace tr {

struct BuildList {
  std::vector<std::string> scenes;

  static std::optional<BuildList> Load(Assets& assets, DataErrors& errors);
  const std::string* Scene(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < scenes.size() ? &scenes[static_cast<std::size_t>(index)]
                                                                         : nullptr;
  }
};

}  // namespace tr
