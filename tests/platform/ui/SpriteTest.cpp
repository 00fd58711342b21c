/*
 * Checks that sprite files load into typed assets and that bad ones are explained. A good file
 * yields a sprite; a broken one yields nothing and fills a DataErrors. Its joined text is searched
 * for fragments, so the tests fix the file, field and reason but not the full wording. The scene
 * test shows the same sprite errors surfacing through a scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "platform/ui/Sprite.h"

namespace tr {
namespace {

// Loads no scene in SetUp; the tests go straight to the engine's asset store and scene builder.
class SpriteTest : public UiSceneFixture {};

TEST_F(SpriteTest, ASpriteNamesItsShape) {
  DataErrors errors;
  const auto sprite = engine.assets().Load<Sprite>("sprites/lock.sprite.json", errors);
  ASSERT_TRUE(sprite) << errors.ToString();
  EXPECT_EQ(sprite->name, "lock");
  EXPECT_EQ(sprite->shape, SpriteShape::Lock);
  EXPECT_EQ(sprite->shapeName(), "lock");
  EXPECT_TRUE(sprite->image.empty());
}

TEST_F(SpriteTest, BrokenSpritesSayWhichFileAndFieldAndWhy) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"sprites/bad_shape.sprite.json", {"field \"shape\"", "expected one of: rect, roundedRect"}},
      {"sprites/missing_image.sprite.json", {"field \"image\"", "no such image", "sprites/nowhere.png"}},
      {"sprites/typo.sprite.json", {"field \"colour\"", "unknown field"}},
      {"sprites/no_shape.sprite.json", {"field \"shape\"", "missing"}},
      {"sprites/big_radius.sprite.json", {"field \"cornerRadius\"", "0..0.5"}},
      {"sprites/absent.sprite.json", {"no such asset"}},
  };
  for (const auto& [path, expected] : cases) {
    // A fresh list for each case, so a message left by an earlier file can't satisfy this one.
    DataErrors errors;
    EXPECT_FALSE(engine.assets().Load<Sprite>(path, errors)) << path;
    const std::string all = errors.ToString();
    EXPECT_NE(all.find(path), std::string::npos) << all;
    for (const std::string& part : expected) EXPECT_NE(all.find(part), std::string::npos) << path << ": " << all;
  }
}

TEST_F(SpriteTest, ASceneWithBadInterfaceDataReportsEachProblemWhereItIs) {
  DataErrors errors;
  // One load must report all the problems below, so it can't stop at the first. The bad sprite
  // appears twice: at the scene field that refers to it and in its own file.
  EXPECT_FALSE(engine.builder().LoadScene("scenes/bad_ui.json", errors));
  const std::string all = errors.ToString();
  EXPECT_NE(all.find("scenes/bad_ui.json: object \"Icon\": field \"Image.sprite\""), std::string::npos) << all;
  EXPECT_NE(all.find("sprites/bad_shape.sprite.json: field \"shape\""), std::string::npos) << all;
  EXPECT_NE(all.find("object \"Title\": field \"Text.alignment\": expected one of: Left, Center, Right"),
            std::string::npos)
      << all;
}

}  // namespace
}  // namespace tr
