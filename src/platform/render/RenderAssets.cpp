/*
 * Replaces the font only once Font::Load has succeeded into a local optional.
 */
#include "platform/render/RenderAssets.h"

namespace tr {

bool RenderAssets::LoadFont(const std::string& path, std::string& error) {
  std::optional<Font> loaded = Font::Load(path, error);
  if (!loaded) return false;
  font = std::move(loaded);
  return true;
}

}  // namespace tr
