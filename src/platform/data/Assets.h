// Assets: the assets folder. Resolves asset paths (relative, never leaving the folder), reads text and
// JSON, caches typed assets, and lists resource folders in a stable order (sorted by file name).
//
// A typed asset T provides
//   static std::shared_ptr<T> LoadAsset(Assets&, const std::string& path, DataErrors&);
// and is cached by (type, path) for the life of the Assets object; assets are immutable once loaded.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/data/DataError.h"

namespace tr {

// A text asset ("Names.txt").
struct TextAsset {
  std::string name;  // file name without folder
  std::string text;
  static std::shared_ptr<TextAsset> LoadAsset(class Assets& assets, const std::string& path, DataErrors& errors);
};

class Assets {
 public:
  explicit Assets(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The file-system path of an asset path, or nullopt (with the reason) when the path is absolute,
  // climbs out with "..", or otherwise leaves the assets folder.
  std::optional<std::filesystem::path> Resolve(const std::string& assetPath, std::string& why) const;
  bool Exists(const std::string& assetPath) const;
  // Whether the folder has an entry of that name at all: a file, a folder, a pipe, a link leading out.
  bool Lists(const std::string& assetPath) const;
  // Why the game may not read `assetPath` as a file (it leaves the folder, is missing, is a folder or a
  // pipe); empty when it may.
  std::string FileProblem(const std::string& assetPath) const;

  bool ReadText(const std::string& assetPath, std::string& out, DataErrors& errors,
                std::size_t maxBytes = 32u * 1024u * 1024u) const;
  std::optional<nlohmann::json> ReadJson(const std::string& assetPath, DataErrors& errors) const;

  template <class T>
  std::shared_ptr<const T> Load(const std::string& assetPath, DataErrors& errors) {
    const Key key{std::type_index(typeid(T)), assetPath};
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<T> loaded = T::LoadAsset(*this, assetPath, errors);
    if (loaded) cache_[key] = loaded;
    return loaded;
  }

  // Asset paths of the files in resources/<folder>, sorted by file name; empty when the folder is missing.
  std::vector<std::string> ListResourceFolder(const std::string& folder) const;
  // "resources/<name>" when that file exists. When an entry of that name is there but may not be read
  // (a link out of the folder, a folder), the reason goes to `errors`.
  std::optional<std::string> FindResource(const std::string& name, DataErrors* errors = nullptr) const;

  // The file name without its folder and without the extension(s) after the first dot that follows the
  // name itself: "resources/Skins/Blue.json" -> "Blue", "x/run.anim.json" -> "run".
  static std::string AssetName(const std::string& assetPath);

 private:
  struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
  };
  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
  std::map<Key, std::shared_ptr<const void>> cache_;
};

}  // namespace tr
