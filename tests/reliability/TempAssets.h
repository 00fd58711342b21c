// TempAssets: a private copy of the game's assets folder in a fresh temporary folder, which a test may
// break at will (overwrite a scene, empty a resource folder); removed when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tr::test {

class TempAssets {
 public:
  // Copies `source` (the real assets when not given) to <temp>/assets.
  explicit TempAssets(const std::filesystem::path& source = TR_ASSETS_DIR) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumblerun-reliability-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    base_ = pattern;
    root_ = base_ / "assets";
    std::filesystem::copy(source, root_, std::filesystem::copy_options::recursive);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  ~TempAssets() {
    std::error_code ec;
    if (!base_.empty()) std::filesystem::remove_all(base_, ec);
  }

  // The assets folder, and the folder it sits in (for files that are not assets).
  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& base() const { return base_; }
  std::filesystem::path operator/(const std::string& assetPath) const { return root_ / assetPath; }

  void Write(const std::string& assetPath, const std::string& bytes) const {
    const std::filesystem::path file = root_ / assetPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Remove(const std::string& assetPath) const {
    std::error_code ec;
    std::filesystem::remove_all(root_ / assetPath, ec);
  }
  // Copies a file or folder into the assets at `assetPath`.
  void CopyIn(const std::filesystem::path& from, const std::string& assetPath) const {
    const std::filesystem::path to = root_ / assetPath;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path base_;
  std::filesystem::path root_;
};

inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tr::test
