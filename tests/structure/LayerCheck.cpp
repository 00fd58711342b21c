/*
 * Parses the layer table and holds the includes of a source tree against it. ReadLayerTable stops
 * at the first bad line, while CheckLayers goes on after a violation and collects them all in one
 * list handed down by reference. It takes the folders of src/ first, then app and tools;
 * CheckFolder gathers a folder's sources and CheckFile scans their lines. Folders and files are
 * sorted, so the report does not depend on the order in which the file system lists them.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace tr {

namespace fs = std::filesystem;

// Permission does not pass along: if ui may use match and match may use platform, ui still needs
// platform in its own row. A layer without a row may use only itself.
bool LayerTable::Allows(const std::string& from, const std::string& to) const {
  if (from == to || usesEverything.count(from)) return true;
  auto row = mayUse.find(from);
  return row != mayUse.end() && row->second.count(to) > 0;
}

std::optional<LayerTable> ReadLayerTable(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  LayerTable table;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // Without a '#', find returns npos and substr keeps the whole line. Comment lines become blank
    // and are skipped, but still count towards the line number.
    text = text.substr(0, text.find('#'));
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::size_t colon = text.find(':');
    std::istringstream name(text.substr(0, colon));
    std::string layer;
    name >> layer;
    if (colon == std::string::npos || layer.empty()) {
      error = file.string() + ":" + std::to_string(number) + ": expected \"folder: folders it may use\"";
      return std::nullopt;
    }
    if (table.Knows(layer)) {
      error = file.string() + ":" + std::to_string(number) + ": " + layer + " is listed twice";
      return std::nullopt;
    }
    std::istringstream uses(text.substr(colon + 1));
    // The row is created even when no folders follow the colon, so "platform:" makes platform a
    // known layer that may use nothing else.
    std::set<std::string>& row = table.mayUse[layer];
    for (std::string used; uses >> used;) row.insert(used);
    // A star outweighs any folders named beside it. Erasing the entry ends the life of `row`, so
    // the reference must not be used afterwards.
    if (row.count("*")) {
      table.mayUse.erase(layer);
      table.usesEverything.insert(layer);
    }
  }
  return table;
}

std::string LayerViolation::ToString() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

namespace {

bool IsSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

std::string Listed(const std::set<std::string>& layers) {
  if (layers.empty()) return "nothing but its own folder and libraries";
  std::string out;
  for (const std::string& l : layers) out += (out.empty() ? "" : ", ") + l;
  return out;
}

// The folders whose headers the tree's files can include by a first path component.
std::set<std::string> ProjectFolders(const fs::path& root, const LayerTable& table) {
  std::set<std::string> folders;
  for (const auto& [layer, uses] : table.mayUse) folders.insert(layer);
  folders.insert(table.usesEverything.begin(), table.usesEverything.end());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "src", ec)) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  // Naming these makes an include such as "tests/x.h" count as a project include that the table
  // has to allow, not as a library.
  for (const char* other : {"app", "tools", "tests", "bench", "fuzz"}) folders.insert(other);
  return folders;
}

void CheckFile(const fs::path& root, const fs::path& file, const std::string& layer, const LayerTable& table,
               const std::set<std::string>& folders, std::vector<LayerViolation>& out) {
  // Anchoring at the line start keeps commented-out includes from matching, while spaces around
  // '#' and either kind of bracket are accepted.
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::ifstream in(file);
  std::string text;
  const std::string name = fs::relative(file, root).generic_string();
  for (int number = 1; std::getline(in, text); ++number) {
    std::smatch m;
    if (!std::regex_search(text, m, include)) continue;
    const std::string target = m[1].str();
    const std::size_t slash = target.find('/');
    if (slash == std::string::npos) continue;
    const std::string used = target.substr(0, slash);
    // The first path component decides: "glm/vec3.hpp" gives glm, which is no project folder, so
    // it is passed over.
    if (!folders.count(used) || table.Allows(layer, used)) continue;
    // app and tools are checked without asking Knows, so the layer may have no row; the message
    // then falls back to the empty set.
    const auto row = table.mayUse.find(layer);
    out.push_back({name, number,
                   "includes " + target + ", but " + layer + " may use " +
                       Listed(row != table.mayUse.end() ? row->second : std::set<std::string>{}) +
                       " (src/layers.txt)"});
  }
}

void CheckFolder(const fs::path& root, const fs::path& folder, const std::string& layer, const LayerTable& table,
                 const std::set<std::string>& folders, std::vector<LayerViolation>& out) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) CheckFile(root, file, layer, table, folders, out);
}

}  // namespace

std::vector<LayerViolation> CheckLayers(const fs::path& root, const LayerTable& table) {
  std::vector<LayerViolation> out;
  const std::set<std::string> folders = ProjectFolders(root, table);
  std::vector<fs::path> layers;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "src", ec)) {
    if (entry.is_directory()) layers.push_back(entry.path());
  }
  std::sort(layers.begin(), layers.end());
  for (const fs::path& folder : layers) {
    const std::string layer = folder.filename().string();
    if (!table.Knows(layer)) {
      out.push_back({"src/" + layer, 0, "is a folder the layer table (src/layers.txt) does not list"});
      // With no row to judge by, the folder's files are not read, so it yields one violation
      // however many includes it holds.
      continue;
    }
    CheckFolder(root, folder, layer, table, folders, out);
  }
  for (const char* top : {"app", "tools"}) {
    // A tree without app or tools is accepted, which lets small fixture trees be checked.
    if (fs::is_directory(root / top)) CheckFolder(root, root / top, top, table, folders, out);
  }
  return out;
}

}  // namespace tr
