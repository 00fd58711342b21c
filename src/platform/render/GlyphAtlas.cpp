/*
 * Packs glyph bitmaps into one image on shelves, rows of fixed height filled from left to right,
 * and remembers where each went. Insert asks Place for a spot and, while there is none, grows the
 * image or, at its largest, clears it. Growing raises only version_; clearing raises generation_
 * as well, because it discards the cached positions.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace tr {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph so linear filtering never bleeds
}

// Relies on the declaration order of the members: width_ is set first and the others are derived
// from it. A maxSize below the starting size is raised to it.
GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : width_(std::max(initialSize, 16)),
      height_(width_),
      maxSize_(std::max(maxSize, width_)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

// Size in the upper 32 bits, glyph in the lower. The casts to uint32_t keep a negative int from
// spreading its sign into the other half.
std::uint64_t GlyphAtlas::Key(int pixelSize, int glyph) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | static_cast<std::uint32_t>(glyph);
}

const AtlasGlyph* GlyphAtlas::Find(int pixelSize, int glyph) const {
  const auto it = glyphs_.find(Key(pixelSize, glyph));
  return it == glyphs_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 padded = size + glm::ivec2(2 * kPadding);
  // Best shelf: the lowest one that is tall enough and not much taller.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    // A padded height of 12 accepts shelves from 12 to 18 (12 + 4 + 2), which limits the texels
    // wasted above short glyphs.
    if (shelf.height >= padded.y && shelf.height <= padded.y + padded.y / 3 + 2 && shelf.nextX + padded.x <= width_ &&
        (best == nullptr || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (best == nullptr) {
    // Shelves are only appended, so the last one marks where free space begins.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + padded.y > height_ || padded.x > width_) return false;
    shelves_.push_back(Shelf{top, padded.y, 0});
    best = &shelves_.back();
  }
  at = glm::ivec2(best->nextX + kPadding, best->y + kPadding);
  best->nextX += padded.x;
  return true;
}

void GlyphAtlas::Grow() {
  const int newWidth = std::min(width_ * 2, maxSize_);
  const int newHeight = std::min(height_ * 2, maxSize_);
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
  // Rows are copied one by one because the row length changes. The old image keeps the top-left
  // corner, so texels and shelves stay right, but coordinates divided by the old width or height
  // do not.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(grown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth),
                pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                static_cast<std::size_t>(width_));
  }
  pixels_ = std::move(grown);
  width_ = newWidth;
  height_ = newHeight;
  ++version_;
}

// Emptying glyphs_ also destroys the entries that Find and Insert returned pointers and references
// to.
void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  shelves_.clear();
  glyphs_.clear();
  ++version_;
  ++generation_;
}

const AtlasGlyph& GlyphAtlas::Insert(int pixelSize, int glyph, glm::ivec2 size, glm::ivec2 offset,
                                     const std::uint8_t* pixels, int stride) {
  AtlasGlyph entry{glm::ivec2(0), glm::max(size, glm::ivec2(0)), offset};
  if (entry.size.x > 0 && entry.size.y > 0) {
    // A glyph larger than the largest atlas is dropped to blank rather than looping forever.
    if (entry.size.x + 2 * kPadding > maxSize_ || entry.size.y + 2 * kPadding > maxSize_) {
      entry.size = glm::ivec2(0);
    } else {
      glm::ivec2 at(0);
      // This ends because each Grow enlarges the image up to maxSize_, and the check above ensures
      // that the glyph fits an empty atlas of that size.
      while (!Place(entry.size, at)) {
        if (width_ < maxSize_ || height_ < maxSize_) {
          Grow();
        } else {
          Clear();
        }
      }
      entry.texel = at;
      for (int row = 0; row < entry.size.y; ++row) {
        std::memcpy(pixels_.data() + static_cast<std::size_t>(at.y + row) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(at.x),
                    pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride),
                    static_cast<std::size_t>(entry.size.x));
      }
      ++version_;
    }
  }
  // Inserting an existing key replaces its entry; the old bitmap's space stays taken until the
  // next Clear.
  return glyphs_[Key(pixelSize, glyph)] = entry;
}

}  // namespace tr
