/*
 * Finds the assets folder of a scene file from the option or by walking up its parents, then
 * expresses the file's path relative to that folder.
 */
#include "tools/SceneLocation.h"

namespace tr {

namespace fs = std::filesystem;

std::optional<SceneLocation> LocateScene(const std::string& file, const std::optional<std::string>& assetsOption,
                                         std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = file + ": no such scene file";
    return std::nullopt;
  }
  SceneLocation where;
  where.file = file;
  // Resolves links and ".." first, so the walk upwards and the later comparison with the assets
  // folder see real folder names.
  const fs::path full = fs::weakly_canonical(fs::absolute(file, ec), ec);
  if (assetsOption) {
    where.assetsDir = *assetsOption;
    if (!fs::is_directory(where.assetsDir, ec)) {
      error = *assetsOption + ": no such assets folder (--assets)";
      return std::nullopt;
    }
  } else {
    // The nearest folder above the file named scenes/ is the assets folder's.
    for (fs::path dir = full.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      // For /a/scenes/b/scenes/x.json the inner folder matches first, giving /a/scenes/b.
      if (dir.filename() == "scenes") {
        where.assetsDir = dir.parent_path();
        break;
      }
    }
    if (where.assetsDir.empty()) {
      error = file + ": the file is in no scenes/ folder, so its assets folder is unknown: pass --assets DIR";
      return std::nullopt;
    }
  }
  const fs::path root = fs::weakly_canonical(fs::absolute(where.assetsDir, ec), ec);
  const fs::path relative = full.lexically_relative(root);
  // A relative path starting with ".." lies outside the folder; assetPath then stays empty.
  if (!relative.empty() && *relative.begin() != ".." && !relative.is_absolute()) {
    where.assetPath = relative.generic_string();
  }
  return where;
}

}  // namespace tr
