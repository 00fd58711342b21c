// A single-channel texture image of rasterised glyphs, cached per pixel size and glyph.
// It only stores and packs bitmaps; Font rasterises them and the GL renderer uploads the pixels.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tr {

struct AtlasGlyph {
  glm::ivec2 texel{0};   // top-left corner in the atlas, px
  glm::ivec2 size{0};    // bitmap size, px (0 for blank glyphs such as a space)
  glm::ivec2 offset{0};  // bitmap top-left relative to the pen on the baseline, px, Y down
};

class GlyphAtlas {
 public:
  // Starts at initialSize^2 and doubles when full up to maxSize^2; past that it starts over.
  explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

  const AtlasGlyph* Find(int pixelSize, int glyph) const;

  // Copies a coverage bitmap (rows of `stride` bytes) in and caches it under (pixelSize, glyph).
  // May grow the atlas (texel positions stay valid) or, when at its largest, clear it first
  // (Generation() changes: every position handed out before is stale).
  const AtlasGlyph& Insert(int pixelSize, int glyph, glm::ivec2 size, glm::ivec2 offset, const std::uint8_t* pixels,
                           int stride);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // Width() * Height() bytes
  std::uint32_t Version() const { return version_; }                   // changes with any pixel change
  std::uint32_t Generation() const { return generation_; }             // changes when cleared

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int nextX = 0;
  };
  static std::uint64_t Key(int pixelSize, int glyph);
  bool Place(glm::ivec2 size, glm::ivec2& at);
  void Grow();
  void Clear();

  int width_;
  int height_;
  int maxSize_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  std::uint32_t version_ = 1;
  std::uint32_t generation_ = 1;
};

}  // namespace tr
