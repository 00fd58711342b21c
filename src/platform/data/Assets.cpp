/*
 * Maps asset paths to files under one root folder and reads text, JSON and folder listings from
 * there. Resolve decides whether a path stays inside the root, and the reading, checking and
 * listing functions go through it; Lists alone looks at the disk without it. Failures come back as
 * a reason string, an empty result or an entry in DataErrors.
 */
#include "platform/data/Assets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/data/JsonFile.h"

namespace tr {

namespace fs = std::filesystem;

// Returns null on failure, which Assets::Load does not cache, so a later request tries the file
// again.
std::shared_ptr<TextAsset> TextAsset::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  auto asset = std::make_shared<TextAsset>();
  asset->name = fs::path(path).filename().string();
  // Names and similar lists are small; a huge file is almost certainly a mistake.
  if (!assets.ReadText(path, asset->text, errors, 4u * 1024u * 1024u)) return nullptr;
  return asset;
}

Assets::Assets(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  // Resolve compares against paths with links already followed, so the root needs the same form; a
  // root given through a link would otherwise never match.
  canonicalRoot_ = fs::weakly_canonical(root_, ec);
  if (ec) canonicalRoot_ = root_;
}

std::optional<fs::path> Assets::Resolve(const std::string& assetPath, std::string& why) const {
  if (assetPath.empty()) {
    why = "empty asset path";
    return std::nullopt;
  }
  const fs::path p(assetPath);
  // The leading slash is tested separately because on Windows such a path has no drive and does
  // not count as absolute.
  if (p.is_absolute() || assetPath.front() == '/' || assetPath.find('\\') != std::string::npos) {
    why = "asset paths are relative to the assets folder: \"" + assetPath + "\"";
    return std::nullopt;
  }
  for (const auto& part : p) {
    // Refuses any "..", even in a path like "a/../b" that would end up inside.
    if (part == "..") {
      why = "asset path leaves the assets folder: \"" + assetPath + "\"";
      return std::nullopt;
    }
  }
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist, so a missing file still resolves
  // and is reported by the callers.
  const fs::path full = fs::weakly_canonical(root_ / p, ec);
  if (ec) {
    why = "cannot resolve asset path \"" + assetPath + "\"";
    return std::nullopt;
  }
  // A symbolic link may still point outside.
  const auto [rootEnd, fullIt] = std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), full.begin(), full.end());
  // The comparison goes part by part, so the root must be used up entirely. With root
  // /data/assets, the path /data/assets2/x stops at "assets" against "assets2", where a plain text
  // prefix would have matched.
  if (rootEnd != canonicalRoot_.end()) {
    why = "asset path leaves the assets folder: \"" + assetPath + "\"";
    return std::nullopt;
  }
  return full;
}

bool Assets::Exists(const std::string& assetPath) const {
  std::string why;
  const auto p = Resolve(assetPath, why);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

bool Assets::Lists(const std::string& assetPath) const {
  std::error_code ec;
  const fs::path p(assetPath);
  // symlink_status does not follow a link, so a broken link or one leading out still counts as an
  // entry.
  return !assetPath.empty() && p.is_relative() && fs::symlink_status(root_ / p, ec).type() != fs::file_type::not_found;
}

namespace {

// Why the resolved file may not be read as a file; empty when it may.
std::string ResolvedFileProblem(const std::string& assetPath, const fs::path& resolved) {
  std::error_code ec;
  switch (fs::status(resolved, ec).type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found: return "no such asset in the assets folder";
    case fs::file_type::directory: return "\"" + assetPath + "\" is a folder, not a file";
    default: return "\"" + assetPath + "\" is not a regular file (a pipe, a device or a socket)";
  }
}

}  // namespace

std::string Assets::FileProblem(const std::string& assetPath) const {
  std::string why;
  const auto p = Resolve(assetPath, why);
  if (!p) return why;
  return ResolvedFileProblem(assetPath, *p);
}

bool Assets::ReadText(const std::string& assetPath, std::string& out, DataErrors& errors, std::size_t maxBytes) const {
  // Resolved once: every step of the path is looked up on disk.
  std::string problem;
  const auto p = Resolve(assetPath, problem);
  // The type is checked before opening, since opening a pipe could block.
  if (p) problem = ResolvedFileProblem(assetPath, *p);
  if (!problem.empty()) {
    errors.Add({assetPath, "", "", std::move(problem)});
    return false;
  }
  return ReadWholeFile(p->string(), assetPath, maxBytes, out, errors);
}

std::optional<nlohmann::json> Assets::ReadJson(const std::string& assetPath, DataErrors& errors) const {
  std::string text;
  if (!ReadText(assetPath, text, errors, kMaxDataFileBytes)) return std::nullopt;
  return ParseJson(text, assetPath, errors);
}

std::vector<std::string> Assets::ListResourceFolder(const std::string& folder) const {
  std::vector<std::string> out;
  std::string why;
  const auto dir = Resolve("resources/" + folder, why);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return out;
  for (const auto& entry : fs::directory_iterator(*dir, ec)) {
    if (entry.is_regular_file(ec)) out.push_back("resources/" + folder + "/" + entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so sorting keeps the result the same on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> Assets::FindResource(const std::string& name, DataErrors* errors) const {
  const std::string path = "resources/" + name;
  if (Exists(path)) return path;
  // An entry that is simply absent gives nullopt without an error; only one that exists but cannot
  // be used is reported.
  if (errors && Lists(path)) errors->Add({path, "", "", FileProblem(path)});
  return std::nullopt;
}

std::string Assets::AssetName(const std::string& assetPath) {
  std::string file = fs::path(assetPath).filename().string();
  const std::size_t dot = file.find('.');
  // A name starting with a dot is kept whole: ".json" stays ".json" instead of becoming empty.
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace tr
