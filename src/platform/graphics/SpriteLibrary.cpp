/*
 * Finds the texture for an interface sprite, making it on the first request. A sprite with an
 * image path tries that file first and falls back to its shape; a shape becomes a built-in icon of
 * the registry or a picture from DrawShapeSprite that is added to it. Both routes store their
 * answer in a map, failures included, so a later request for the same shape or path ends at the
 * lookup.
 */
#include "platform/graphics/SpriteLibrary.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/data/Assets.h"
#include "platform/data/FieldReaders.h"
#include "platform/graphics/ShapeSprites.h"

namespace tr {

namespace {

std::optional<BuiltinSprite> Builtin(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::Circle: return BuiltinSprite::Circle;
    case SpriteShape::Ring: return BuiltinSprite::Ring;
    case SpriteShape::Star: return BuiltinSprite::Star;
    case SpriteShape::Lock: return BuiltinSprite::Lock;
    case SpriteShape::Crown: return BuiltinSprite::Crown;
    case SpriteShape::Skull: return BuiltinSprite::Skull;
    case SpriteShape::Coin: return BuiltinSprite::Coin;
    default: return std::nullopt;
  }
}

}  // namespace

SpriteLibrary::SpriteLibrary(SpriteRegistry& registry, const Assets* assets) : registry_(registry), assets_(assets) {}

SpriteId SpriteLibrary::Find(SpriteShape shape) {
  if (shape == SpriteShape::Rect || shape == SpriteShape::RoundedRect) return kNoSprite;
  if (const auto it = shapes_.find(shape); it != shapes_.end()) return it->second;
  SpriteId id = kNoSprite;
  if (const std::optional<BuiltinSprite> builtin = Builtin(shape)) {
    id = registry_.Builtin(*builtin);
  } else if (std::optional<Image> image = DrawShapeSprite(shape, kShapeSize)) {
    // The "shape:" prefix here and "image:" in LoadImage keep a shape's name from matching that of
    // a file.
    id = registry_.Add("shape:" + std::string(EnumName(shape)), std::move(*image));
  }
  shapes_.emplace(shape, id);
  return id;
}

SpriteId SpriteLibrary::Find(const Sprite* sprite) {
  if (sprite == nullptr) return kNoSprite;
  if (!sprite->image.empty()) {
    if (const SpriteId id = LoadImage(sprite->image); id != kNoSprite) return id;
  }
  return Find(sprite->shape);
}

SpriteId SpriteLibrary::LoadImage(const std::string& assetPath) {
  if (const auto it = images_.find(assetPath); it != images_.end()) return it->second;
  SpriteId id = kNoSprite;
  std::string why;
  const std::optional<std::filesystem::path> file = assets_ ? assets_->Resolve(assetPath, why) : std::nullopt;
  if (file) {
    if (const std::optional<SpriteId> loaded = registry_.LoadPng("image:" + assetPath, file->string(), why)) {
      id = *loaded;
    }
  }
  // Reported once: the sprite's shape stands in from now on.
  if (id == kNoSprite)
    std::fprintf(stderr, "sprites: %s: %s; drawing the sprite's shape\n", assetPath.c_str(), why.c_str());
  // Stores kNoSprite as well: a path that failed is not tried again for the life of this library,
  // even if the file turns up later.
  images_.emplace(assetPath, id);
  return id;
}

float SpriteLibrary::CornerRadius(const Sprite* sprite, const PixelRect& rect) {
  if (sprite == nullptr || sprite->shape != SpriteShape::RoundedRect || !sprite->image.empty()) return 0.0f;
  // A fraction of 0.5 already rounds the shorter side into a half circle, so larger values are cut
  // to it; 0.25 over a 200 x 80 px rect gives 20 px.
  return std::clamp(sprite->cornerRadius, 0.0f, 0.5f) * std::min(rect.width, rect.height);
}

}  // namespace tr
