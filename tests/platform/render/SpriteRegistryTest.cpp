/*
 * Checks the registry that hands out sprite images by id. Built-in sprites are present as soon as
 * a registry is constructed, and each one is reached both by its enum value and by its name. The
 * icon test samples single pixels through Alpha to tell filled parts from holes and background.
 * The last two tests cover changes: replacing an image under a known name, and a load that fails.
 * Every test builds its own registry, so additions don't carry over.
 */
#include "platform/render/SpriteRegistry.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

// Scales by width - 1 and height - 1 so that 1.0 lands on the last pixel, not one past it. The
// cast drops the fraction: in an 8 pixel wide image, u = 0.5 gives 3.5 and reads column 3.
int Alpha(const Image& image, float u, float v) {
  return image
      .Pixel(static_cast<int>(u * static_cast<float>(image.width - 1)),
             static_cast<int>(v * static_cast<float>(image.height - 1)))
      .a;
}

TEST(SpriteRegistry, BuiltinsAreRegisteredByName) {
  const SpriteRegistry sprites;
  for (int i = 0; i < kBuiltinSpriteCount; ++i) {
    const auto builtin = static_cast<BuiltinSprite>(i);
    const SpriteId id = sprites.Builtin(builtin);
    EXPECT_EQ(sprites.Find(BuiltinSpriteName(builtin)), id) << BuiltinSpriteName(builtin);
    ASSERT_NE(sprites.Get(id), nullptr);
    EXPECT_FALSE(sprites.Get(id)->Empty());
  }
  EXPECT_EQ(sprites.Find("no such sprite"), kNoSprite);
  EXPECT_EQ(sprites.Get(kNoSprite), nullptr);
  EXPECT_EQ(sprites.Get(999), nullptr);
}

TEST(SpriteRegistry, IconsAreShapesOnTransparent) {
  const SpriteRegistry sprites;
  // (sprite, a point inside the shape, a point outside it), in 0..1 of the image, v down.
  struct Case {
    BuiltinSprite sprite;
    glm::vec2 inside;
    glm::vec2 outside;
  };
  const Case cases[] = {
      {BuiltinSprite::Circle, {0.5f, 0.5f}, {0.02f, 0.02f}},       {BuiltinSprite::Ring, {0.5f, 0.1f}, {0.5f, 0.5f}},
      {BuiltinSprite::RoundedBox, {0.1f, 0.5f}, {0.005f, 0.005f}}, {BuiltinSprite::Star, {0.5f, 0.5f}, {0.1f, 0.9f}},
      {BuiltinSprite::Lock, {0.2f, 0.8f}, {0.5f, 0.63f}},    // the keyhole is open
      {BuiltinSprite::Crown, {0.5f, 0.75f}, {0.25f, 0.3f}},  // between the points
      {BuiltinSprite::Skull, {0.5f, 0.2f}, {0.35f, 0.47f}},  // an eye
      {BuiltinSprite::Coin, {0.5f, 0.5f}, {0.03f, 0.03f}},
  };
  for (const Case& c : cases) {
    const Image& image = *sprites.Get(sprites.Builtin(c.sprite));
    // Exact 255 and 0 are expected, so a sample point must stay clear of any partly transparent
    // edge pixels.
    EXPECT_EQ(Alpha(image, c.inside.x, c.inside.y), 255) << BuiltinSpriteName(c.sprite);
    EXPECT_EQ(Alpha(image, c.outside.x, c.outside.y), 0) << BuiltinSpriteName(c.sprite);
  }
  const Image& white = *sprites.Get(sprites.Builtin(BuiltinSprite::White));
  EXPECT_EQ(Alpha(white, 0.0f, 0.0f), 255);
}

TEST(SpriteRegistry, ReplacingAnImageKeepsItsIdAndBumpsItsRevision) {
  SpriteRegistry sprites;
  const SpriteId id = sprites.Add("badge", Image(4, 4, {255, 0, 0, 255}));
  const std::uint32_t revision = sprites.Revision(id);
  EXPECT_EQ(sprites.Add("badge", Image(8, 8, {0, 255, 0, 255})), id);
  EXPECT_NE(sprites.Revision(id), revision);
  EXPECT_EQ(sprites.Get(id)->width, 8);
  EXPECT_EQ(sprites.Revision(kNoSprite), 0u);
}

TEST(SpriteRegistry, AFailedLoadNamesTheFileAndAddsNothing) {
  SpriteRegistry sprites;
  // Compared with the count after the load, since a fresh registry already holds the built-in
  // sprites.
  const std::size_t count = sprites.Count();
  std::string error;
  EXPECT_FALSE(sprites.LoadPng("hat", "no/hat.png", error).has_value());
  EXPECT_NE(error.find("no/hat.png"), std::string::npos) << error;
  EXPECT_EQ(sprites.Count(), count);
  EXPECT_EQ(sprites.Find("hat"), kNoSprite);
}

}  // namespace
}  // namespace tr
