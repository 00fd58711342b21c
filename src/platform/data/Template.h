// Template: an authored object hierarchy (one object description, with children) that the game spawns
// copies of: runners, trackers, leaderboard rows, track pieces. Scene files use templates as well.
#pragma once

#include <memory>
#include <string>

#include "platform/data/Assets.h"
#include "platform/data/FieldReaders.h"

namespace tr {

struct Template {
  static constexpr bool kIsTemplate = true;
  std::string path;  // asset path, for messages
  Json description;  // the root object's description

  static std::shared_ptr<Template> LoadAsset(Assets& assets, const std::string& path, DataErrors& errors);
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace tr
