// The start button and the level loader: a bonus scene once after every level-up, else a race, loaded
// 0.5 s after the transition starts.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "match/LevelLoader.h"
#include "platform/animation/AnimationController.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

// The shipped build list: races 1 to 6, bonus levels 7 and 8 (the menu's loader ranges).
constexpr int kRace = -1;   // any race scene
constexpr int kBonus = -2;  // any bonus scene
bool IsKind(int scene, int kind) {
  if (kind == kRace) return scene >= 1 && scene <= 6;
  if (kind == kBonus) return scene >= 7 && scene <= 8;
  return scene == kind;
}

struct ChoiceCase {
  std::optional<int> level;      // "playerLevel"
  std::optional<int> lastBonus;  // "lastBonusLevel"
  int scene;                     // what Start loads
  std::optional<int> lastBonusAfter;
};

// Test names come from these (the default printer dumps the bytes, padding included).
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  const auto Saved = [](const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("unset");
  };
  *out << "level " << Saved(c.level) << ", bonus " << Saved(c.lastBonus);
}

class LevelChoice : public WholeGameFixture, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  void OpenMenu() {
    LoadScene(0);
    Frames(1);
    ASSERT_NE(LevelLoader::instance.get(), nullptr);
  }
  std::optional<int> Stored(const char* key) {
    const int v = prefs().GetInt(key, -12345);
    return v == -12345 ? std::nullopt : std::optional<int>(v);
  }
  void ExpectScene(int scene) {
    ASSERT_TRUE(WaitForSceneChange());
    EXPECT_TRUE(IsKind(world().currentScene(), scene)) << "loaded scene " << world().currentScene();
  }
};

TEST_P(LevelChoice, StartPicksFromTheSavedLevel) {
  const ChoiceCase& c = GetParam();
  if (c.level) prefs().SetInt("playerLevel", *c.level);
  if (c.lastBonus) prefs().SetInt("lastBonusLevel", *c.lastBonus);
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  EXPECT_EQ(Stored("lastBonusLevel"), c.lastBonusAfter) << "written at the press, before the load";
  ExpectScene(c.scene);
}

INSTANTIATE_TEST_SUITE_P(StoreStates, LevelChoice,
                         ::testing::Values(ChoiceCase{std::nullopt, std::nullopt, kRace,
                                                      std::nullopt},                // level 0 is not above 0
                                           ChoiceCase{2, std::nullopt, kBonus, 2},  // the first level-up
                                           ChoiceCase{5, 3, kBonus, 5},             // several level-ups: one bonus
                                           ChoiceCase{2, 2, kRace, 2},              // the bonus was played
                                           ChoiceCase{1, std::nullopt, kBonus, 1}));

using LevelLoading = LevelChoice;

TEST_F(LevelLoading, TransitionStartsAtOnceAndTheSceneLoadsHalfASecondLater) {
  OpenMenu();
  const AnimationController* transition = LevelLoader::instance->transitionAnim.get();
  ASSERT_NE(transition, nullptr) << "taken from the loader's own object";
  const double pressedAt = world().time().time;
  ASSERT_TRUE(Press("Start Button"));
  EXPECT_TRUE(transition->GetBool("Load"));
  ASSERT_TRUE(WaitForSceneChange());
  const double waited = world().time().time - pressedAt;
  EXPECT_GE(waited, 0.5 - 1e-6);
  EXPECT_LT(waited, 0.5 + 2.0 / 60.0);
}

TEST_F(LevelLoading, AfterTheBonusTheNextGameIsARace) {
  prefs().SetInt("playerLevel", 2);
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  ExpectScene(kBonus);
  Frames(1);
  // The game-over screen's Next button reaches the loader of the scene now loaded.
  LevelLoader::instance->LoadGame();
  ExpectScene(kRace);
  EXPECT_EQ(Stored("lastBonusLevel"), 2);
}

TEST_F(LevelLoading, TwoPressesInOneFrameStartTwoSequences) {
  prefs().SetInt("playerLevel", 2);
  OpenMenu();
  const std::size_t tasksBefore = world().scheduler().taskCount();
  ASSERT_TRUE(Press("Start Button"));  // a bonus, and "lastBonusLevel" becomes 2
  ASSERT_TRUE(Press("Start Button"));  // reads 2: a race, nothing written
  EXPECT_EQ(world().scheduler().taskCount(), tasksBefore + 2);
  EXPECT_EQ(Stored("lastBonusLevel"), 2);
  // Both loads fall due in the same frame; the engine keeps the first request of a frame.
  ExpectScene(kBonus);
}

TEST_F(LevelLoading, APressDuringTheTransitionLosesToTheFirstLoad) {
  prefs().SetInt("playerLevel", 2);
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  Simulate(0.2f);
  ASSERT_TRUE(Press("Start Button"));
  // The first sequence loads the bonus scene; the menu's loader (and its second sequence) go with the menu.
  ExpectScene(kBonus);
  const int bonus = world().currentScene();
  Simulate(0.5f);
  EXPECT_EQ(world().currentScene(), bonus);
}

TEST_F(LevelLoading, ARangeOfOneSceneAlwaysLoadsIt) {
  prefs().SetInt("playerLevel", 3);
  prefs().SetInt("lastBonusLevel", 3);
  OpenMenu();
  SceneObject* loader = SpawnJson({{"name", "Other Loader"},
                                   {"components", Json::array({{{"type", "LevelLoader"},
                                                                {"raceScenes", {{"first", 2}, {"last", 2}}},
                                                                {"bonusScenes", {{"first", 1}, {"last", 1}}}}})}});
  ASSERT_EQ(LevelLoader::instance.get(), loader->GetComponent<LevelLoader>()) << "the loader created last is used";
  ASSERT_TRUE(Press("Start Button"));
  ExpectScene(2);
}

TEST_F(LevelLoading, LoadLevelGoesStraightToTheIndexWithoutTouchingTheStore) {
  OpenMenu();
  const std::size_t keysBefore = prefs().List().size();
  const AnimationController* transition = LevelLoader::instance->transitionAnim.get();
  const double pressedAt = world().time().time;
  LevelLoader::instance->LoadLevel(40);
  EXPECT_TRUE(transition->GetBool("Load"));
  // There is no build index 40: the engine refuses the load the loader asks for, at the end of the frame
  // in which the half second is over.
  bool refused = false;
  while (!refused && world().time().time - pressedAt < 1.0) refused = !engine().RunFrame(kFrame);
  ASSERT_TRUE(refused);
  EXPECT_NE(engine().lastErrors().ToString().find("build index 40"), std::string::npos)
      << engine().lastErrors().ToString();
  EXPECT_GE(world().time().time - pressedAt, 0.5 - 1e-6);
  EXPECT_EQ(prefs().List().size(), keysBefore);
  EXPECT_EQ(Stored("lastBonusLevel"), std::nullopt);
}

}  // namespace
}  // namespace tr
