// Runner looks and names: the selected or a random skin of the catalogue, names drawn from the names
// text, and the name field that saves the player's name as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "catalogue/CharacterInfo.h"
#include "platform/graphics/Renderers.h"
#include "platform/ui/TextField.h"
#include "runners/CharacterSkin.h"
#include "runners/RandomName.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

class Looks : public WholeGameFixture {
 protected:
  // A runner spawned on its own, outside any match: its creation dresses it (the path runner calls Init).
  CharacterSkin& SpawnRunner(const std::string& tmpl) {
    SceneObject* runner = SpawnJson({{"template", tmpl}});
    EXPECT_NE(runner, nullptr);
    return *runner->GetComponent<CharacterSkin>();
  }
  static std::string Worn(const CharacterSkin& skin) {
    const SkinnedMeshRenderer* r = skin.skinRenderer.get();
    return r && r->material ? r->material->name : std::string("<none>");
  }
  std::vector<CharacterInfoRef> Catalogue() {
    DataErrors errors;
    auto list = LoadSkinCatalogue(engine().assets(), errors);
    EXPECT_TRUE(errors.empty()) << errors.ToString();
    return list;
  }
};

TEST_F(Looks, ShippedCatalogueFirstEntryFreeThenPricedUpTo2000) {
  const std::vector<CharacterInfoRef> skins = Catalogue();
  ASSERT_GE(skins.size(), 8u);
  EXPECT_TRUE(skins[0]->isPreUnlocked);
  std::set<std::string> names, colours;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    SCOPED_TRACE(skins[i]->name);
    ASSERT_NE(skins[i]->icon, nullptr);
    ASSERT_NE(skins[i]->skinMaterial, nullptr);
    EXPECT_TRUE(skins[i]->skinMaterial->HasColor("_ColorHigh"));
    EXPECT_TRUE(skins[i]->skinMaterial->HasColor("_Color"));
    if (i > 0) {
      EXPECT_FALSE(skins[i]->isPreUnlocked);
      EXPECT_GE(skins[i]->cost, 50);
      EXPECT_LE(skins[i]->cost, 2000);
    }
    names.insert(skins[i]->name);
    const Color c = skins[i]->signatureColor();
    colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
  }
  EXPECT_EQ(names.size(), skins.size());
  EXPECT_EQ(colours.size(), skins.size()) << "every skin has a signature colour of its own";
}

struct SelectionCase {
  int saved;         // "selectedSkin"; -1000: never saved
  std::size_t worn;  // catalogue index the player's runner wears
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << "saved " << c.saved; }

class SelectedSkin : public Looks, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectedSkin, PlayersRunnerWearsTheSavedEntry) {
  if (GetParam().saved != -1000) prefs().SetInt("selectedSkin", GetParam().saved);
  const CharacterSkin& skin = SpawnRunner("templates/runners/player.json");
  const std::vector<CharacterInfoRef> skins = Catalogue();
  ASSERT_NE(skin.skin, nullptr);
  EXPECT_EQ(skin.skin->name, skins[GetParam().worn]->name);
  EXPECT_EQ(Worn(skin), skins[GetParam().worn]->skinMaterial->name);
}

// Outside the catalogue (entries removed since it was saved) the first entry is worn.
INSTANTIATE_TEST_SUITE_P(Saved, SelectedSkin,
                         ::testing::Values(SelectionCase{-1000, 0}, SelectionCase{3, 3}, SelectionCase{99, 0},
                                           SelectionCase{-1, 0}));

TEST_F(Looks, EnemiesWearCatalogueEntriesAndKeepTheirFirstRead) {
  CharacterSkin& enemy = SpawnRunner("templates/runners/enemy.json");
  ASSERT_NE(enemy.skin, nullptr);
  EXPECT_EQ(enemy.skinCatalogue.size(), Catalogue().size());
  EXPECT_EQ(Worn(enemy), enemy.skin->skinMaterial->name);
  // A runner that already loaded keeps the index it read; one created later wears the new selection.
  CharacterSkin& early = SpawnRunner("templates/runners/player.json");
  prefs().SetInt("selectedSkin", 2);
  early.Init();
  EXPECT_EQ(early.skin->name, Catalogue()[0]->name);
  EXPECT_EQ(SpawnRunner("templates/runners/player.json").skin->name, Catalogue()[2]->name);
}

TEST_F(Looks, SetUpWithoutAnEntryReappliesTheCurrentOneAndFindsTheRendererItself) {
  SceneObject* figure = SpawnJson({{"name", "Bare"},
                                   {"components", Json::array({{{"type", "CharacterSkin"}, {"randomSkin", false}}})},
                                   {"children", Json::array({{{"template", "templates/runners/figure.json"}}})}});
  CharacterSkin& skin = *figure->GetComponent<CharacterSkin>();
  skin.SetUp(nullptr);
  EXPECT_EQ(skin.skin, nullptr) << "no entry and no skin: nothing happens";
  EXPECT_EQ(Worn(skin), "<none>");
  const CharacterInfoRef blue = Catalogue()[1];
  skin.SetUp(blue);
  EXPECT_EQ(Worn(skin), blue->skinMaterial->name) << "the renderer was looked up without Init";
  skin.skinRenderer->SetMaterial(nullptr);
  skin.SetUp(nullptr);
  EXPECT_EQ(Worn(skin), blue->skinMaterial->name);
}

TEST_F(Looks, EmptyCatalogueLeavesTheTemplatesOwnLook) {
  UseAssets(std::string(TR_SOURCE_DIR) + "/tests/data/game/no_skins");
  for (bool random : {false, true}) {
    SCOPED_TRACE(random);
    SceneObject* runner =
        SpawnJson({{"name", "Runner"},
                   {"components", Json::array({{{"type", "CharacterSkin"}, {"randomSkin", random}}})},
                   {"children",
                    Json::array({{{"name", "Model"},
                                  {"components", Json::array({{{"type", "SkinnedMeshRenderer"},
                                                               {"material", "materials/plain.material.json"}}})}}})}});
    CharacterSkin& skin = *runner->GetComponent<CharacterSkin>();
    skin.Init();
    skin.RandomSkin();
    EXPECT_TRUE(skin.skinCatalogue.empty());
    EXPECT_EQ(skin.skin, nullptr);
    EXPECT_EQ(Worn(skin), "plain");
  }
}

// --- names ---------------------------------------------------------------------------------------------

struct SplitCase {
  std::string text;
  std::vector<std::string> names;
};

// Names the case after its text, so the test's name is the same in every build (the default printer
// dumps the struct's bytes, padding and heap pointers included).
void PrintTo(const SplitCase& split, std::ostream* out) { *out << ::testing::PrintToString(split.text); }

class NamesText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(NamesText, OneNamePerLineNoneEmpty) { EXPECT_EQ(SplitNames(GetParam().text), GetParam().names); }

INSTANTIATE_TEST_SUITE_P(Texts, NamesText,
                         ::testing::Values(SplitCase{"Ann\nBo\n", {"Ann", "Bo"}}, SplitCase{"Ann\r\nBo", {"Ann", "Bo"}},
                                           SplitCase{"Ann\r\nBo\r\n", {"Ann", "Bo"}},
                                           SplitCase{"Ann\n\n\nBo", {"Ann", "Bo"}},
                                           SplitCase{"Ann\n \t\r\nBo", {"Ann", "Bo"}},
                                           SplitCase{"A\rnn\nBo", {"A\rnn", "Bo"}}, SplitCase{"", {}},
                                           SplitCase{"Solo", {"Solo"}}, SplitCase{"\n\n", {}},
                                           SplitCase{" Ann ", {" Ann "}}));

using Names = Looks;

TEST_F(Names, ShippedNamesTextHasSixtyNamesAndNoEmptyOne) {
  DataErrors errors;
  auto text = engine().assets().Load<TextAsset>("resources/Names.txt", errors);
  ASSERT_NE(text, nullptr);
  const std::vector<std::string> names = SplitNames(text->text);
  EXPECT_GE(names.size(), 60u);
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    EXPECT_EQ(n.find('\r'), std::string::npos);
  }
}

TEST_F(Names, EnemiesTakeANameFromTheList) {
  SceneObject* enemy = &SpawnRunner("templates/runners/enemy.json").object();
  const RandomName* random = enemy->GetComponent<RandomName>();
  ASSERT_NE(random, nullptr);
  ASSERT_GE(random->names.size(), 60u);
  EXPECT_NE(std::find(random->names.begin(), random->names.end(), enemy->name()), random->names.end());
  EXPECT_NE(enemy->name(), "Enemy");
}

TEST_F(Names, WithoutANamesTextTheObjectKeepsItsName) {
  UseAssets(std::string(TR_SOURCE_DIR) + "/tests/data/game/no_skins");
  SceneObject* o = SpawnJson({{"name", "Keeps"}, {"components", Json::array({{{"type", "RandomName"}}})}});
  EXPECT_EQ(o->name(), "Keeps");
}

// A names file saved with CRLF line ends, a blank line and a final line feed: every runner still gets a
// whole name, never an empty one or one ending in a carriage return.
TEST_F(Names, ACrlfNamesFileGivesWholeNames) {
  UseAssets(std::string(TR_SOURCE_DIR) + "/tests/data/game/crlf_names");
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = SpawnJson({{"name", "Runner"}, {"components", Json::array({{{"type", "RandomName"}}})}});
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->name() == "Ann" || o->name() == "Bo Bo" || o->name() == "Cy") << "\"" << o->name() << "\"";
  }
}

// A names text of nothing but line ends and blanks names nobody: the object keeps its own name.
TEST_F(Names, ANamesTextWithoutANameLeavesTheObjectsName) {
  UseAssets(std::string(TR_SOURCE_DIR) + "/tests/data/game/blank_names");
  SceneObject* o = SpawnJson({{"name", "Keeps"}, {"components", Json::array({{{"type", "RandomName"}}})}});
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Keeps");
}

struct NameFieldCase {
  const char* saved;  // nullptr: never saved
  const char* shown;
  // Names the case in the test list by its value, not by its bytes.
  friend void PrintTo(const NameFieldCase& c, std::ostream* out) {
    *out << (c.saved ? "saved \"" + std::string(c.saved) + "\"" : std::string("never saved"));
  }
};

class NameField : public Looks, public ::testing::WithParamInterface<NameFieldCase> {};

TEST_P(NameField, ShowsTheSavedName) {
  if (GetParam().saved) prefs().SetText("playerName", GetParam().saved);
  LoadScene(0);
  EXPECT_EQ(ComponentOn<TextField>("Name Field")->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Store, NameField,
                         ::testing::Values(NameFieldCase{nullptr, "New Player"}, NameFieldCase{"Zed", "Zed"},
                                           NameFieldCase{"", ""}));

TEST_F(Names, EditingTheFieldSavesAsTypedAndNamesThePlayersRunner) {
  LoadScene(0);
  TextField& field = *ComponentOn<TextField>("Name Field");
  field.BeginEdit();
  for (int i = 0; i < 10; ++i) field.Backspace();
  EXPECT_EQ(prefs().GetText("playerName", "absent"), "absent") << "saved when the edit ends, not before";
  field.EndEdit();
  EXPECT_EQ(prefs().GetText("playerName", "absent"), "") << "a cleared field saves the empty name";
  field.BeginEdit();
  field.Insert("  Ünï ");
  field.EndEdit();
  EXPECT_EQ(prefs().GetText("playerName"), "  Ünï ");
  EXPECT_EQ(SpawnRunner("templates/runners/player.json").object().name(), "  Ünï ");
}

}  // namespace
}  // namespace tr
