// Handle of an image in the SpriteRegistry. Plain data so that draw lists stay copyable.
#pragma once

#include <cstdint>

namespace tr {

using SpriteId = std::uint32_t;
inline constexpr SpriteId kNoSprite = 0;  // draws a plain colour

}  // namespace tr
