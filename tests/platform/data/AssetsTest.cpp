#include <gtest/gtest.h>

#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"

namespace tr {
namespace {

TEST(Assets, PathsCannotLeaveTheFolder) {
  Assets assets(TR_SOURCE_DIR "/tests/data/fixtures");
  std::string why;
  for (const char* bad : {"../CMakeLists.txt", "/etc/passwd", "scenes/../../x.json", "a\\b.json", ""}) {
    EXPECT_FALSE(assets.Resolve(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(assets.Resolve("scenes/second.json", why));
}

TEST(Assets, ResourceFoldersAreSortedByFileName) {
  Assets assets(TR_SOURCE_DIR "/tests/data/fixtures");
  const std::vector<std::string> expected{"resources/Skins/a.json", "resources/Skins/b.json", "resources/Skins/c.json"};
  EXPECT_EQ(assets.ListResourceFolder("Skins"), expected);
  EXPECT_TRUE(assets.ListResourceFolder("Nothing").empty());
  EXPECT_EQ(assets.FindResource("Names.txt").value_or(""), "resources/Names.txt");
  DataErrors errors;
  auto names = assets.Load<TextAsset>("resources/Names.txt", errors);
  ASSERT_TRUE(names);
  EXPECT_EQ(names->text, "Ann\nBob\n");
  EXPECT_EQ(Assets::AssetName("resources/Skins/Blue Runner.json"), "Blue Runner");
}

TEST(JsonFile, DeepNestingAndSyntaxErrorsAreReportedNotCrashed) {
  DataErrors errors;
  EXPECT_FALSE(ParseJson(std::string(100000, '['), "deep.json", errors));
  EXPECT_NE(errors.ToString().find("nested more than"), std::string::npos);
  errors.Clear();
  EXPECT_FALSE(ParseJson("{\"objects\": [1, 2", "cut.json", errors));
  EXPECT_NE(errors.ToString().find("cut.json: not valid JSON (line 1"), std::string::npos) << errors.ToString();
  errors.Clear();
  EXPECT_TRUE(ParseJson("{\"s\": \"[[[[\"}", "ok.json", errors)) << "brackets inside strings do not count";
}

}  // namespace
}  // namespace tr
