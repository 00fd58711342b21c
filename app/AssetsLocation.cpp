#include "app/AssetsLocation.h"

#include <filesystem>
#include <system_error>

namespace tr {

namespace fs = std::filesystem;

namespace {

bool LooksLikeAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}

fs::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace

std::string FindAssetsFolder(const std::optional<std::string>& option, const char* argv0) {
  if (option) return *option;
  const fs::path exeDir = ExecutableFolder(argv0);
  for (const fs::path& candidate : {exeDir / ".." / "share" / "games" / "tumblerun", exeDir / "assets"}) {
    if (LooksLikeAssets(candidate)) return fs::weakly_canonical(candidate).string();
  }
#ifdef TR_SOURCE_ASSETS_DIR
  return TR_SOURCE_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::string AssetsFolderProblem(const std::string& folder) {
  std::error_code ec;
  const fs::path dir(folder);
  const std::string named = "assets folder \"" + folder + "\": ";
  if (!fs::exists(dir, ec)) return named + "no such folder";
  if (!fs::is_directory(dir, ec)) return named + "not a folder";
  if (!LooksLikeAssets(dir)) return named + "scenes/build.json is missing (is this the game's assets folder?)";
  return {};
}

}  // namespace tr
