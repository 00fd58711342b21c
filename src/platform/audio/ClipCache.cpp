/*
 * Looks clips up by normalised path and rate, so "audio/./jump.wav" and "audio/jump.wav" share one
 * entry at the same rate.
 */
#include "platform/audio/ClipCache.h"

#include "platform/audio/ClipLoader.h"

namespace tr {

ClipPtr ClipCache::Get(const std::filesystem::path& path, int sampleRate, AudioError& error) {
  auto key = std::make_pair(path.lexically_normal().generic_string(), sampleRate);
  if (const auto it = clips_.find(key); it != clips_.end()) return it->second;
  ClipPtr clip = LoadClip(path, sampleRate, error);
  if (clip) clips_.emplace(std::move(key), clip);
  return clip;
}

}  // namespace tr
