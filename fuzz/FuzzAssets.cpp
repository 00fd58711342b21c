/*
 * Inputs overwrite files in one temporary asset tree that lasts the whole process, while each
 * engine is built over it after the game's statics are reset.
 */
#include "FuzzAssets.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tr::fuzz {

namespace fs = std::filesystem;

FuzzAssets& FuzzAssets::Get() {
  static FuzzAssets assets;
  return assets;
}

FuzzAssets::FuzzAssets() : prefs_(PrefsStore::InMemory()) {
  // mkdtemp replaces the six X's in place, so it needs a writable buffer; pattern then holds the
  // real path.
  std::string pattern = (fs::temp_directory_path() / "tumblerun-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  base_ = pattern;
  root_ = base_ / "assets";
  fs::copy(TR_ASSETS_DIR, root_, fs::copy_options::recursive);
  fs::create_directories(root_ / "fuzz");
}

FuzzAssets::~FuzzAssets() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(base_, ec);
}

void FuzzAssets::Write(const std::string& assetPath, const std::uint8_t* data, std::size_t size) const {
  // Truncation drops the previous input: 10 bytes written after 50 leave no 40-byte tail.
  std::ofstream out(root_ / assetPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzAssets::Write(const std::string& assetPath, const std::string& text) const {
  Write(assetPath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::unique_ptr<Engine> FuzzAssets::NewEngine() {
  ResetGameStatics();
  GameSetupOptions options;
  options.assetsDir = root_.string();
  DataErrors errors;
  return CreateGameEngine(options, prefs_, errors);
}

}  // namespace tr::fuzz
