// Decodes each clip file once and hands out the shared, immutable result.
// Keyed by path and rate; it never evicts, since a level's clips are few and small.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

namespace tr {

class ClipCache {
 public:
  // The clip of `path` rendered at `sampleRate` Hz, loaded on first use. A failed load is not cached,
  // so a fixed file loads on the next call.
  ClipPtr Get(const std::filesystem::path& path, int sampleRate, AudioError& error);

  void Clear() { clips_.clear(); }

 private:
  std::map<std::pair<std::string, int>, ClipPtr> clips_;
};

}  // namespace tr
