// Pictures of the interface sprite shapes that the renderer has no built-in icon for (heart, arrows,
// runner, speaker, ...), drawn from signed distance functions: white with grey details on transparent,
// to be tinted like the built-ins. Knows nothing of textures or of which shapes the renderer has.
#pragma once

#include <optional>

#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"

namespace tr {

// The shape at size x size pixels (antialiased, straight alpha), or nullopt for the shapes drawn some
// other way: rect, roundedRect and the renderer's built-ins (circle, ring, star, lock, crown, skull, coin).
std::optional<Image> DrawShapeSprite(SpriteShape shape, int size = 256);

}  // namespace tr
