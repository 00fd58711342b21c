#include <gtest/gtest.h>

#include "LevelToolFixture.h"
#include "platform/render/Image.h"

namespace tr {
namespace {

using Json = nlohmann::ordered_json;

// Pixels of exactly this colour.
int Count(const Image& image, glm::u8vec4 colour) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) n += image.Pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

class LevelPreview : public LevelToolFixture {
 protected:
  Image Draw(const std::string& scene, const std::string& png) {
    EXPECT_EQ(Tool({"preview", scene, "--out", png}), 0) << err_;
    std::string error;
    std::optional<Image> image = LoadImageFile(png, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : Image();
  }
};

// What the picture shows is found by taking it away: without the first lane (the others move up the
// palette, so the fifth colour goes) and without the spikes, their colours thin out (the legend keeps a
// swatch of each hazard).
TEST_F(LevelPreview, ShowsLanesAndHazards) {
  MakeAssets({"short_race.json"});
  const std::string file = Scene("short_race.json");
  const Image full = Draw(file, (assets() / "full.png").string());
  ASSERT_FALSE(full.Empty());
  EXPECT_GT(full.height, full.width) << "the course runs up the picture";

  Json scene = ReadJson(file);
  auto& objects = scene["objects"];
  for (std::size_t i = objects.size(); i-- > 0;) {
    const std::string name = objects[i].value("name", "");
    if (name == "Lane 1" || name == "Spikes 1") objects.erase(i);
  }
  WriteJson(file, scene);
  const Image bare = Draw(file, (assets() / "bare.png").string());
  ASSERT_EQ(bare.width, full.width);

  const glm::u8vec4 fifthLane{0xbc, 0xbd, 0x22, 0xff};
  const glm::u8vec4 spikes{0xd6, 0x27, 0x28, 0xff};
  const glm::u8vec4 bar{0xff, 0x7f, 0x0e, 0xff};
  EXPECT_GT(Count(full, fifthLane), 100);
  EXPECT_EQ(Count(bare, fifthLane), 0);
  EXPECT_GT(Count(full, spikes), Count(bare, spikes) + 20);
  EXPECT_GT(Count(bare, bar), 50) << "the rotating bar is still drawn";
}

TEST_F(LevelPreview, ABrokenSceneWritesNoPicture) {
  MakeAssets({});
  WriteFile(Scene("bad.json"), R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
  const std::string png = (assets() / "bad.png").string();
  EXPECT_EQ(Tool({"preview", Scene("bad.json"), "--out", png}), 1);
  EXPECT_NE(err_.find("unknown component type"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace tr
