// What renderers draw from besides the frame: the sprite images and the interface font.
// The game owns one and hands it to its renderer, which must not outlive it.
#pragma once

#include "platform/render/Font.h"
#include "platform/render/SpriteRegistry.h"

#include <optional>
#include <string>

namespace tr {

struct RenderAssets {
  SpriteRegistry sprites;    // built-in icons are registered on construction
  std::optional<Font> font;  // text runs are skipped while there is none

  // Loads the interface font (e.g. assets/fonts/DejaVuSans.ttf next to the game). On failure
  // the previous font, if any, stays.
  bool LoadFont(const std::string& path, std::string& error);
};

}  // namespace tr
