// The layer table holds for the tree, and the check that says so catches what it is there to catch: a
// planted include of each forbidden kind in a small fixture tree read against the real table.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <string>

#include "LayerCheck.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

// If the table cannot be read, the failure is recorded and an empty table returned, so callers
// never dereference an empty optional.
LayerTable RealTable() {
  std::string error;
  std::optional<LayerTable> table = ReadLayerTable(fs::path(TR_SOURCE_DIR) / "src" / "layers.txt", error);
  EXPECT_TRUE(table) << error;
  return table.value_or(LayerTable{});
}

std::string Describe(const std::vector<LayerViolation>& violations) {
  std::string out;
  for (const LayerViolation& v : violations) out += v.ToString() + "\n";
  return out;
}

TEST(LayerCheck, TheTreeIncludesOnlyWhatItsLayersMayUse) {
  const std::vector<LayerViolation> violations = CheckLayers(TR_SOURCE_DIR, RealTable());
  EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// This guards the other direction, catching rows left behind when a folder is renamed or removed.
// Star rows are not visited, so a folder outside src/ passes only if it has a star row.
TEST(LayerCheck, EveryLayerOfTheTableIsAFolderOfTheTree) {
  const LayerTable table = RealTable();
  const fs::path root(TR_SOURCE_DIR);
  for (const auto& [layer, uses] : table.mayUse) {
    EXPECT_TRUE(fs::is_directory(root / "src" / layer)) << layer << " is in src/layers.txt but not in src/";
    // Knows covers star rows too, so a layer may name one of them among its uses.
    for (const std::string& used : uses) EXPECT_TRUE(table.Knows(used)) << layer << " may use unknown " << used;
  }
}

// A throwaway source tree: src/ folders of the real layers plus whatever a case plants in it.
class FixtureTree {
 public:
  // The process id keeps test processes running side by side apart. Within one process every tree
  // gets the same path, so only one may exist at a time; a second would wipe the first.
  FixtureTree() : root_(fs::temp_directory_path() / ("tr_layers_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    // Even empty folders are looked up in the table, so each top folder here must be listed in the
    // real one, or every case would gain an extra violation. For "platform/core" the layer is
    // platform.
    for (const char* folder : {"platform/core", "match", "ui", "shop", "catalogue"}) {
      fs::create_directories(root_ / "src" / folder);
    }
  }
  ~FixtureTree() { fs::remove_all(root_); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it. Writing the same file again replaces it.
    std::ofstream(root_ / file) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

struct PlantedCase {
  const char* what;
  const char* file;
  const char* text;
  int violationLine;  // 0: the check finds nothing
};

TEST(LayerCheck, FindsEveryPlantedForbiddenInclude) {
  const PlantedCase cases[] = {
      {"a game folder reaches a layer beside it", "src/ui/Hud.cpp",
       "#include \"ui/Hud.h\"\n\n#include \"shop/SkinShop.h\"\n", 3},
      {"the engine includes game code", "src/platform/core/World.h", "#pragma once\n#include \"match/GameManager.h\"\n",
       2},
      {"a low layer includes a higher one from a header", "src/catalogue/CharacterInfo.h",
       "#include \"platform/ui/Sprite.h\"\n#include \"ui/UIManager.h\"\n", 2},
      {"spaces and angle brackets do not hide an include", "src/match/GameManager.cpp",
       "#  include <shop/SkinShop.h>\n", 1},
      {"a member of the match group uses another", "src/ui/Hud.cpp", "#include \"match/GameManager.h\"\n", 0},
      {"a folder uses a layer below it", "src/shop/SkinShop.cpp", "#include \"catalogue/CharacterInfo.h\"\n", 0},
      {"libraries and generated headers are not layers", "src/platform/core/World.cpp",
       "#include <glm/vec3.hpp>\n#include \"BuildCommit.h\"\n#include \"stb/stb_truetype.h\"\n", 0},
      {"the executable uses everything", "app/GameApp.cpp", "#include \"shop/SkinShop.h\"\n", 0},
      {"a commented-out include is no include", "src/ui/Hud.cpp", "// #include \"shop/SkinShop.h\"\n", 0},
  };
  const LayerTable table = RealTable();
  for (const PlantedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The tree is built anew for each case, because several cases use the same file name and a
    // file left over from another case would add violations of its own.
    FixtureTree tree;
    tree.Write(c.file, c.text);
    const std::vector<LayerViolation> violations = CheckLayers(tree.root(), table);
    if (c.violationLine == 0) {
      EXPECT_TRUE(violations.empty()) << Describe(violations);
      continue;
    }
    // Exactly one is expected, which also proves that permitted includes in the same file, such as
    // the catalogue's use of platform, are not reported.
    ASSERT_EQ(violations.size(), 1u) << Describe(violations);
    EXPECT_EQ(violations[0].file, c.file);
    EXPECT_EQ(violations[0].line, c.violationLine);
    // These words occur in the message for a forbidden include but not in the one for an unlisted
    // folder, so they tell the two kinds apart.
    EXPECT_NE(violations[0].message.find("may use"), std::string::npos) << violations[0].message;
  }
}

TEST(LayerCheck, AFolderTheTableLeavesOutIsReported) {
  FixtureTree tree;
  tree.Write("src/weather/Rain.cpp", "#include \"platform/core/World.h\"\n");
  const std::vector<LayerViolation> violations = CheckLayers(tree.root(), RealTable());
  ASSERT_EQ(violations.size(), 1u) << Describe(violations);
  // The violation's line is 0, so the text goes straight from the folder to the message without a
  // number.
  EXPECT_EQ(violations[0].ToString(), "src/weather: is a folder the layer table (src/layers.txt) does not list");
}

TEST(LayerCheck, ABrokenTableSaysWhereItIsBroken) {
  FixtureTree tree;
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"platform:\nui platform\n", ":2: expected \"folder: folders it may use\""},
      {"# layers\nui: platform\nui: match\n", ":3: ui is listed twice"},
  };
  for (const auto& c : cases) {
    tree.Write("layers.txt", c.text);
    std::string error;
    EXPECT_FALSE(ReadLayerTable(tree.root() / "layers.txt", error));
    // The message begins with the temporary path, so only its tail is compared.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tr
