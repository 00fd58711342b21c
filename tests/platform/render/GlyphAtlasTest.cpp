/*
 * Checks the cache that packs glyph bitmaps into one single-channel texture image. Glyphs are
 * inserted under a pixel size and glyph number, then looked up again or read back texel by texel.
 * The tests follow the atlas as it fills: it grows first, and once at its largest it clears itself
 * and changes its generation, which tells users that old positions are void.
 */
#include "platform/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace tr {
namespace {

std::vector<std::uint8_t> Solid(glm::ivec2 size, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y), value);
}

// Rows are as wide as the atlas is now, so a position stays readable after growth.
std::uint8_t At(const GlyphAtlas& atlas, glm::ivec2 p) {
  return atlas.Pixels()[static_cast<std::size_t>(p.y * atlas.width() + p.x)];
}

TEST(GlyphAtlas, CachesPerPixelSizeAndGlyph) {
  GlyphAtlas atlas(64, 64);
  const auto bitmap = Solid({5, 7}, 200);
  const AtlasGlyph& a = atlas.Insert(20, 3, {5, 7}, {1, -6}, bitmap.data(), 5);
  EXPECT_EQ(a.size, glm::ivec2(5, 7));
  EXPECT_EQ(a.offset, glm::ivec2(1, -6));
  ASSERT_NE(atlas.Find(20, 3), nullptr);
  EXPECT_EQ(atlas.Find(20, 3)->texel, a.texel);
  EXPECT_EQ(atlas.Find(21, 3), nullptr);
  EXPECT_EQ(atlas.Find(20, 4), nullptr);
  EXPECT_EQ(At(atlas, a.texel), 200);
  // The last texel of the 5 by 7 bitmap, which shows that all rows and columns were copied.
  EXPECT_EQ(At(atlas, a.texel + glm::ivec2(4, 6)), 200);
}

TEST(GlyphAtlas, GrowingKeepsEveryGlyphWhereItWas) {
  GlyphAtlas atlas(32, 128);
  const std::uint32_t generation = atlas.Generation();
  std::vector<AtlasGlyph> placed;
  for (int glyph = 0; glyph < 40; ++glyph) {
    // Values start at 1 so that no glyph looks like an empty texel.
    auto pixels = Solid({10, 10}, static_cast<std::uint8_t>(glyph + 1));
    placed.push_back(atlas.Insert(12, glyph, {10, 10}, {0, 0}, pixels.data(), 10));
  }
  // Forty glyphs need 4000 texels, while 32 by 32 has only 1024.
  EXPECT_GT(atlas.width(), 32);
  EXPECT_EQ(atlas.Generation(), generation);
  for (int glyph = 0; glyph < 40; ++glyph) {
    EXPECT_EQ(At(atlas, placed[static_cast<std::size_t>(glyph)].texel), glyph + 1) << "glyph " << glyph;
  }
}

TEST(GlyphAtlas, StartsOverWhenFullAtItsLargest) {
  GlyphAtlas atlas(32, 32);
  const auto pixels = Solid({14, 14}, 9);
  atlas.Insert(12, 0, {14, 14}, {0, 0}, pixels.data(), 14);
  const std::uint32_t generation = atlas.Generation();
  // At most four 14 by 14 glyphs fit in 32 by 32, so six force a clear.
  for (int glyph = 1; glyph < 6; ++glyph) atlas.Insert(12, glyph, {14, 14}, {0, 0}, pixels.data(), 14);
  EXPECT_NE(atlas.Generation(), generation);
  EXPECT_EQ(atlas.Find(12, 0), nullptr) << "glyphs from before the clear are gone";
  EXPECT_NE(atlas.Find(12, 5), nullptr);
}

TEST(GlyphAtlas, BlankAndOversizedGlyphsTakeNoSpace) {
  GlyphAtlas atlas(32, 32);
  const AtlasGlyph& space = atlas.Insert(12, 1, {0, 0}, {0, 0}, nullptr, 0);
  EXPECT_EQ(space.size, glm::ivec2(0));
  const auto huge = Solid({40, 40}, 255);
  // Larger than the atlas can ever be.
  const AtlasGlyph& big = atlas.Insert(200, 2, {40, 40}, {0, 0}, huge.data(), 40);
  EXPECT_EQ(big.size, glm::ivec2(0));
  EXPECT_NE(atlas.Find(200, 2), nullptr) << "cached as blank, not retried every frame";
}

}  // namespace
}  // namespace tr
