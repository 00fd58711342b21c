// FuzzAssets: the shared stage of the loader fuzzers — a private copy of the game's assets folder made
// once per process, into which each input is written as one asset, and a fresh game engine over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/prefs/PrefsStore.h"

namespace tr::fuzz {

class FuzzAssets {
 public:
  // The copy for this process (made on first use, removed at exit).
  static FuzzAssets& Get();

  const std::filesystem::path& root() const { return root_; }
  // Writes the input as the asset at `assetPath` (under the copy).
  void Write(const std::string& assetPath, const std::uint8_t* data, std::size_t size) const;
  void Write(const std::string& assetPath, const std::string& text) const;

  // A new engine of the game over the copy, with an in-memory store: nothing cached from the last input.
  std::unique_ptr<Engine> NewEngine();
  PrefsStore& prefs() { return prefs_; }

  ~FuzzAssets();

 private:
  FuzzAssets();
  std::filesystem::path base_;
  std::filesystem::path root_;
  PrefsStore prefs_;
};

}  // namespace tr::fuzz
