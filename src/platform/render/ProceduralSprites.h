// Built-in interface icons drawn from signed distance functions, so the game needs no image files.
// They are white (with grey details) on transparent, meant to be tinted by the draw colour.
#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <string_view>

namespace tr {

enum class BuiltinSprite : std::uint8_t {
  White,  // solid square, for plain quads that still want a texture
  Circle,
  Ring,
  RoundedBox,
  Star,
  Lock,
  Crown,
  Skull,
  Coin,
};
inline constexpr int kBuiltinSpriteCount = 9;

// Registry name of a built-in: "white", "circle", "ring", "rounded_box", "star", "lock",
// "crown", "skull", "coin".
std::string_view BuiltinSpriteName(BuiltinSprite sprite);

// Draws a built-in at size x size pixels (antialiased edges, straight alpha).
Image MakeBuiltinSprite(BuiltinSprite sprite, int size = 128);

}  // namespace tr
