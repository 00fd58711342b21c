// SpriteLibrary: which texture of the renderer's SpriteRegistry shows an interface Sprite asset. Shapes the
// renderer has built in map to its icons, the others are drawn once (ShapeSprites) on first use, and a
// sprite with an image file gets that PNG, loaded once. It does not draw anything itself.
#pragma once

#include <map>
#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Sprite.h"

namespace tr {

class Assets;

class SpriteLibrary {
 public:
  // `registry` receives the shapes drawn here; `assets` (may be null) resolves image files.
  // Both must outlive the library.
  SpriteLibrary(SpriteRegistry& registry, const Assets* assets);

  // The texture for a sprite; kNoSprite (a plain colour) for none, rect and roundedRect.
  SpriteId Find(const Sprite* sprite);
  SpriteId Find(SpriteShape shape);

  // Corner radius in px of a sprite drawn over `rect`: roundedRect's fraction of the shorter side, else 0.
  static float CornerRadius(const Sprite* sprite, const PixelRect& rect);

  // Texture size of the shapes drawn here, px per side.
  static constexpr int kShapeSize = 192;

 private:
  SpriteId LoadImage(const std::string& assetPath);

  SpriteRegistry& registry_;
  const Assets* assets_;
  std::map<SpriteShape, SpriteId> shapes_;
  std::map<std::string, SpriteId, std::less<>> images_;  // kNoSprite: the file would not load
};

}  // namespace tr
