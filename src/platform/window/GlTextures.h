// GPU copies of the sprite images and of the font's glyph atlas, uploaded when they change.
// The images themselves live in RenderAssets.
#pragma once

#include "platform/render/GlyphAtlas.h"
#include "platform/render/SpriteRegistry.h"

#include "platform/window/GlApi.h"

#include <cstdint>
#include <vector>

namespace tr {

class GlTextures {
 public:
  GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;
  ~GlTextures();

  // Texture of a sprite, uploaded on first use and after its pixels change; a white texture
  // for kNoSprite or an id the registry does not know.
  GLuint Sprite(const SpriteRegistry& sprites, SpriteId id);
  GLuint white() const { return white_; }

  // The glyph atlas as a one-channel texture, refreshed when its version changes.
  GLuint Glyphs(const GlyphAtlas& atlas);

 private:
  struct Uploaded {
    GLuint texture = 0;
    std::uint32_t revision = 0;
  };
  std::vector<Uploaded> sprites_;  // by id - 1
  GLuint white_ = 0;
  GLuint glyphs_ = 0;
  glm::ivec2 glyphSize_{0};
  std::uint32_t glyphVersion_ = 0;
  const GlyphAtlas* glyphAtlas_ = nullptr;
};

}  // namespace tr
