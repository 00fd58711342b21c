// SceneLocation: where a scene file given on the level tool's command line sits — its assets folder (the
// --assets option, else the folder that holds the file's scenes/ folder) and its asset path inside it.
// It only names places; reading the file is SceneDocument's job.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tr {

struct SceneLocation {
  std::filesystem::path file;       // the scene file as given
  std::filesystem::path assetsDir;  // the assets folder its templates and assets come from
  std::string assetPath;            // "scenes/x.json" when the file lies inside assetsDir, else empty
  // How messages name the file: its asset path, or the path as given for a file outside the assets folder.
  std::string Name() const { return assetPath.empty() ? file.generic_string() : assetPath; }
};

// nullopt with `error` set when the file is missing or no assets folder can be told.
std::optional<SceneLocation> LocateScene(const std::string& file, const std::optional<std::string>& assetsOption,
                                         std::string& error);

}  // namespace tr
