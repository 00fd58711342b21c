#include "app/AssetsLocation.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tr {

namespace fs = std::filesystem;

namespace {

bool LooksLikeAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}

#ifndef TR_SOURCE_ASSETS_DIR
fs::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
#ifdef __EMSCRIPTEN__
  // Under node the process is node itself; argv[0] is the module's own script (build/web-node/tumblerun.js).
  fs::path self;
#else
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
#endif
  if (ec || self.empty()) self = fs::absolute(argv0, ec);
  return self.parent_path();
}

// A build folder names the source tree's assets in this file beside the executable; it is never
// installed, so an installed game only ever looks beside itself.
fs::path BuildTreeAssets(const fs::path& exeDir) {
  std::ifstream in(exeDir / "tumblerun-source-assets.txt");
  std::string line;
  if (!in || !std::getline(in, line) || line.empty()) return {};
  return fs::path(line);
}
#endif

}  // namespace

std::string FindAssetsFolder(const std::optional<std::string>& option, const char* argv0) {
  if (option) return *option;
#ifdef TR_SOURCE_ASSETS_DIR
  (void)argv0;
  return TR_SOURCE_ASSETS_DIR;  // the web page's preloaded folder
#else
  const fs::path exeDir = ExecutableFolder(argv0);
  const fs::path installed = exeDir / ".." / "share" / "games" / "tumblerun";
  for (const fs::path& candidate : {installed, exeDir / "assets", BuildTreeAssets(exeDir)}) {
    if (!candidate.empty() && LooksLikeAssets(candidate)) return fs::weakly_canonical(candidate).string();
  }
  // Nothing found: the installed place, so that the message names where the data should be.
  return fs::weakly_canonical(installed).string();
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
