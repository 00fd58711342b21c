// Leaving the game at any moment (minimised, focus lost, sent to the background, killed) loses nothing:
// the store has no write pending and no transaction open between two game operations, and however pause,
// resume and scene loads interleave, one match grants its level advance or its coins once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ReliabilityStage.h"
#include "TempAssets.h"
#include "match/GameManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/RawConnection.h"
#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

constexpr int kRaceScene = 1;
constexpr int kBonusScene = 7;  // the first of the bonus levels 7 and 8

struct Progress {
  int level = 0;
  int completed = 0;
  int lastBonus = 0;
  int coins = 0;
  bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "level " << p.level << ", completed " << p.completed << ", last bonus " << p.lastBonus << ", coins "
             << p.coins;
}

class LeaveReturn : public test::ReliabilityStage {
 protected:
  Progress Saved() {
    return {prefs().GetInt(keys::kPlayerLevel, 0), prefs().GetInt(keys::kLevelsCompleted, 0),
            prefs().GetInt(keys::kLastBonusLevel, 0), prefs().GetInt(keys::kCoins, 0)};
  }

  // Clicks the active button of that name `times` times within one frame, as a double tap would.
  void Click(const std::string& name, int times = 1) {
    std::vector<Button*> buttons;
    world().FindComponentsOfType(buttons);
    for (Button* b : buttons) {
      if (b->object().name() != name || !b->isActiveAndEnabled()) continue;
      for (int i = 0; i < times; ++i) b->Click();
      return;
    }
    ADD_FAILURE() << "no active button \"" << name << "\"";
  }

  // Runs frames until the scene changes to `scene`; false after `limit` s.
  bool WaitForScene(int scene, float limit = 3.0f) {
    // The bonus range holds more than one scene: any of them will do.
    return RunUntil(
        [&] { return world().currentScene() == scene || (scene == kBonusScene && world().currentScene() >= scene); },
        limit);
  }
};

TEST_F(LeaveReturn, EveryWriteIsInTheFileWhenItReturnsAndNoTransactionStaysOpen) {
  test::TempAssets temp;  // only for its folder
  const fs::path file = temp.base() / "prefs.sqlite";
  prefs() = PrefsStore::Open(file);
  ASSERT_TRUE(prefs().persistent());
  UseAssets(TR_ASSETS_DIR);
  prefs().SetInt(keys::kPlayerLevel, 3);
  AddBot();
  LoadScene(kRaceScene);

  // Between any two frames the game may be killed: what it wrote is in the file, and another
  // connection can take the write lock at once.
  test::RawConnection other(file);
  other.Exec("PRAGMA busy_timeout = 0");
  int checks = 0;
  auto check = [&] {
    ++checks;
    EXPECT_FALSE(fs::exists(file.string() + "-journal")) << "a write is half done";
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK) << "the game holds a transaction open";
    other.Exec("ROLLBACK");
    EXPECT_EQ(other.Text("SELECT int_value FROM prefs WHERE key = 'playerLevel'"),
              std::to_string(prefs().GetInt(keys::kPlayerLevel)));
    EXPECT_EQ(other.Text("SELECT int_value FROM prefs WHERE key = 'levelsCompleted'"),
              prefs().Find(keys::kLevelsCompleted) ? std::to_string(prefs().GetInt(keys::kLevelsCompleted)) : "<none>");
  };
  int frame = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (++frame % 20 == 0 || (match() && match()->gameState == GameState::Pause && match()->playerWon)) check();
        return match() != nullptr && match()->resultsShown();
      },
      240.0f));
  check();
  EXPECT_GT(checks, 10);
}

TEST_F(LeaveReturn, TwoNextPressesInOneFrameStillOpenTheBonusLevelThatIsDue) {
  prefs().SetInt(keys::kPlayerLevel, 2);  // a level-up since the last bonus level: the next level is a bonus
  AddBot();
  LoadScene(kRaceScene);
  ASSERT_TRUE(PlayToResults());
  const int level = prefs().GetInt(keys::kPlayerLevel);
  Click("Next Button", 2);
  ASSERT_TRUE(WaitForScene(kBonusScene)) << "scene " << world().currentScene() << " loaded instead";
  EXPECT_EQ(prefs().GetInt(keys::kLastBonusLevel), level);
}

TEST_F(LeaveReturn, PauseResumeAndSceneLoadsNeverGrantOneMatchTwice) {
  prefs().SetInt(keys::kPlayerLevel, 2);
  AddBot();
  LoadScene(kRaceScene);
  ASSERT_TRUE(
      RunUntil([&] { return match() && match()->gameState == GameState::Pause && match()->matchTime() > 0; }, 240.0f));
  // The end sequence runs: whatever it grants is granted at its first step.
  Frames(1);
  const Progress afterRace = Saved();
  // The player leaves during the 2 s before the results: no frames (paused), then the menu button of the
  // results is not up yet; the app comes back and the results follow.
  Frames(1, 5.0f);  // a long pause in one frame
  ASSERT_TRUE(PlayToResults(5.0f));
  EXPECT_EQ(Saved(), afterRace) << "the results screen grants nothing more";

  // Next, pressed twice, then a pause before the load, then frames.
  Click("Next Button");
  Click("Next Button");
  ASSERT_TRUE(WaitForScene(kBonusScene));
  const Progress bonusOpened = Saved();
  EXPECT_EQ(bonusOpened.level, afterRace.level);
  EXPECT_EQ(bonusOpened.coins, afterRace.coins);

  // The bonus pays once: at its end, and never again on the way out.
  ASSERT_TRUE(PlayToResults());
  const Progress paid = Saved();
  EXPECT_GE(paid.coins, bonusOpened.coins);
  EXPECT_EQ(paid.level, bonusOpened.level);
  Click("Next Button", 2);
  Frames(1, 5.0f);
  ASSERT_TRUE(RunUntil([&] { return world().currentScene() >= 1 && world().currentScene() <= 6; }, 3.0f))
      << "a race (1 to 6) after the bonus";
  Frames(10);
  EXPECT_EQ(Saved(), paid) << "leaving the bonus pays nothing more";

  // A race left in the middle of its end (the scene reloaded before the results) grants once too.
  const Progress beforeRace = Saved();
  ASSERT_TRUE(
      RunUntil([&] { return match() && match()->gameState == GameState::Pause && match()->matchTime() > 0; }, 240.0f));
  Frames(1);
  const Progress ended = Saved();
  EXPECT_LE(ended.level, beforeRace.level + 1);
  world().RequestSceneLoad(kRaceScene);
  Frames(1);
  Frames(10);
  EXPECT_EQ(Saved(), ended) << "reloading during the end sequence grants nothing more";
}

}  // namespace
}  // namespace tr
