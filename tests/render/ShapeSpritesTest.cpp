// The interface sprite shapes: every shape a sprite asset may name gets a picture — the renderer's own
// icon or one drawn here — that fits its square without being cut at the edges.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FieldReaders.h"
#include "platform/graphics/ShapeSprites.h"
#include "platform/graphics/SpriteLibrary.h"

namespace tr {
namespace {

// The index is cast straight to SpriteShape, so EnumNames has to list the names in enumerator
// order, starting at 0 without gaps. A shape added to the enum is then checked here without
// touching the test.
TEST(ShapeSprites, EveryShapeHasAPictureThatFitsItsSquare) {
  SpriteRegistry registry;
  SpriteLibrary library(registry, nullptr);
  const auto names = EnumNames(SpriteShape{});
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto shape = static_cast<SpriteShape>(i);
    SCOPED_TRACE(std::string(names[i]));
    const SpriteId id = library.Find(shape);
    if (shape == SpriteShape::Rect || shape == SpriteShape::RoundedRect) {
      EXPECT_EQ(id, kNoSprite) << "drawn as a plain (rounded) rect";
      continue;
    }
    ASSERT_NE(id, kNoSprite);
    // A second Find has to return the first id, so asking again must not register another picture.
    EXPECT_EQ(library.Find(shape), id) << "drawn once";
    const Image* image = registry.Get(id);
    ASSERT_NE(image, nullptr);
    int covered = 0;
    int edge = 0;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        // Half opacity is the limit, so a faint smoothed pixel on the border does not count as a
        // cut.
        const bool opaque = image->Pixel(x, y).a >= 128;
        covered += opaque ? 1 : 0;
        const bool border = x == 0 || y == 0 || x == image->width - 1 || y == image->height - 1;
        edge += border && opaque ? 1 : 0;
      }
    }
    // The cast keeps this from being an integer division, which would give 0 for a partly covered
    // picture. At 64x64, 246 to 3686 of the 4096 pixels may be opaque.
    const double share = static_cast<double>(covered) / (image->width * image->height);
    EXPECT_GT(share, 0.06) << "something to see";
    EXPECT_LT(share, 0.9) << "a shape, not a square";
    EXPECT_EQ(edge, 0) << "cut at the edge of its square";
  }
}

TEST(ShapeSprites, TheRenderersIconsAreUsedWhereItHasThem) {
  SpriteRegistry registry;
  SpriteLibrary library(registry, nullptr);
  EXPECT_EQ(library.Find(SpriteShape::Coin), registry.Builtin(BuiltinSprite::Coin));
  EXPECT_EQ(library.Find(SpriteShape::Lock), registry.Builtin(BuiltinSprite::Lock));
  // Crown gets no drawing here, yet the test above demands a sprite for it, so Find must take it
  // from elsewhere.
  EXPECT_FALSE(DrawShapeSprite(SpriteShape::Crown).has_value());
  EXPECT_TRUE(DrawShapeSprite(SpriteShape::Speaker, 32).has_value());
}

}  // namespace
}  // namespace tr
