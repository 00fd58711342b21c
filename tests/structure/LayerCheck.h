// LayerCheck: reads a source tree's includes and the layer table (src/layers.txt) and lists every include
// the table forbids. Knows nothing of CMake: it looks at the text of the files, as a reviewer would.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tr {

// Each layer (a folder of src/, or app, tools) and the folders it may include besides its own.
struct LayerTable {
  std::map<std::string, std::set<std::string>> mayUse;
  std::set<std::string> usesEverything;  // "*" rows

  bool Knows(const std::string& layer) const { return mayUse.count(layer) || usesEverything.count(layer); }
  bool Allows(const std::string& from, const std::string& to) const;
};

// The table in `file`, or nullopt with a message naming the file and line in `error`.
std::optional<LayerTable> ReadLayerTable(const std::filesystem::path& file, std::string& error);

struct LayerViolation {
  std::string file;     // relative to the tree's root, "src/ui/Tracker.h"
  int line = 0;         // 1-based; 0 for a folder the table leaves out
  std::string message;  // what is wrong and what the table allows

  std::string ToString() const;
};

// Every include in the .h/.cpp files under root/src, root/app and root/tools that names another project
// folder the table does not allow for the including file's folder, and every folder of src/ missing from
// the table. Includes of other roots (<glm/...>, "BuildCommit.h") are not the table's business.
std::vector<LayerViolation> CheckLayers(const std::filesystem::path& root, const LayerTable& table);

}  // namespace tr
