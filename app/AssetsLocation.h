// Where the assets folder is: the --assets option, else the one installed beside the executable
// (<prefix>/games/tumblerun -> <prefix>/share/games/tumblerun), else the source tree's assets/.
#pragma once

#include <optional>
#include <string>

namespace tr {

std::string FindAssetsFolder(const std::optional<std::string>& option, const char* argv0);

}  // namespace tr
