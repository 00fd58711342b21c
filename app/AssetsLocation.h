// Where the assets folder is: the --assets option, else the one installed beside the executable
// (<prefix>/games/tumblerun -> <prefix>/share/games/tumblerun), else, for a game in its build folder, the
// source tree's assets/ that the build folder names. No path is compiled in.
#pragma once

#include <optional>
#include <string>

namespace tr {

std::string FindAssetsFolder(const std::optional<std::string>& option, const char* argv0);

// What keeps `folder` from being an assets folder, in one line naming it; empty when it is one.
std::string AssetsFolderProblem(const std::string& folder);

}  // namespace tr
