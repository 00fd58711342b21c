// The race's game-over screen: one leaderboard row per place holder that has a finished runner — first
// place, the two losing places crossed out, place numbers, the player's colours and the player's own row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/UILeaderBoard.h"
#include "ui/UIManager.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

enum class Look { First, Number, Dead };

struct RowExpect {
  std::string name;  // "player" or "enemy"
  Look look;
  bool playerColours;
};

class Leaderboard : public WholeGameFixture {
 protected:
  // Starts a race (the fixture file, or build index 1 for "") and has runners cross the line in `order`
  // (indices into the spawn order, 0 = the player); then waits for the game-over screen.
  void RaceWithArrivals(const std::string& fixture, const std::vector<int>& order) {
    prefs().SetText("playerName", "Tester");
    if (fixture.empty()) {
      LoadScene(1);
    } else {
      ASSERT_NE(SpawnFixture(fixture), nullptr);
    }
    Frames(2);
    Simulate(3.1f);
    ASSERT_EQ(match()->gameState, GameState::Gameplay);
    runners_.clear();
    for (const Ref<SceneObject>& r : match()->players) runners_.push_back(r.get());
    for (int i : order) {
      ASSERT_EQ(match()->gameState, GameState::Gameplay) << "the match ended before every arrival";
      match()->PlayerArrived(*runners_[static_cast<std::size_t>(i)]);
    }
    ASSERT_TRUE(RunUntil([&] { return Board() != nullptr; }, 3.0f)) << "the leaderboard never opened";
  }
  UILeaderBoard* Board() { return world().FindComponentOfType<UILeaderBoard>(); }
  UILeaderInfo* Row(std::size_t holder) {
    Transform* place = Board()->infoPlaces[holder].get();
    if (!place || place->children().empty()) return nullptr;
    EXPECT_EQ(place->children().size(), 1u);
    return place->children().front()->object().GetComponent<UILeaderInfo>();
  }
  static bool Shown(const SceneObject& o) { return o.activeSelf(); }

  // Row `holder` shows the runner of finishing place `place` (by default the holder's own).
  void ExpectRow(std::size_t holder, const RowExpect& e, std::size_t place = 0) {
    if (place == 0) place = holder + 1;
    SCOPED_TRACE("row " + std::to_string(holder + 1));
    UILeaderInfo* row = Row(holder);
    ASSERT_NE(row, nullptr);
    const SceneObject* runner = match()->finishedPlayers[place - 1].get();
    EXPECT_EQ(row->nameText->text, runner->name());
    EXPECT_EQ(e.name == "player", runner->CompareTag("Player"));
    EXPECT_EQ(Shown(row->firstImage->object()), e.look == Look::First);
    EXPECT_EQ(Shown(row->deadImage->object()), e.look == Look::Dead);
    EXPECT_EQ(Shown(row->placeText->object()), e.look == Look::Number);
    EXPECT_EQ(Shown(row->lineAnim->object()), e.look == Look::Dead);
    if (e.look == Look::Number) {
      EXPECT_EQ(row->placeText->text, std::to_string(place));
    }
    const UILeaderInfo::ColorSets& sets = row->colorSets;
    const UILeaderInfo::ColorSet& expected =
        e.playerColours ? sets.player : (e.look == Look::Dead ? sets.dead : sets.place);
    EXPECT_EQ(row->mainPanel->color, expected.panelColor);
    if (e.playerColours || e.look != Look::First) {
      EXPECT_EQ(row->nameText->color, expected.textColor);
    }
  }

  std::vector<SceneObject*> runners_;
};

TEST_F(Leaderboard, ThreeRunnersThePlayerWins) {
  RaceWithArrivals("race_three_lanes.json", {0, 1});
  EXPECT_TRUE(match()->playerWon);
  ASSERT_EQ(match()->finishedPlayers.size(), 3u);
  ExpectRow(0, {"player", Look::First, true});
  EXPECT_EQ(Row(0)->nameText->text, "Tester");
  ExpectRow(1, {"enemy", Look::Dead, false});  // place 2 of 3 loses
  ExpectRow(2, {"enemy", Look::Dead, false});
  EXPECT_EQ(match()->finishedPlayers[2].get(), runners_[2]) << "the runner left on the track is last";
  EXPECT_EQ(Row(3), nullptr) << "a place holder without a finished runner stays empty";
}

TEST_F(Leaderboard, PlayerLeftOnTheTrackIsTheEliminatedRowInThePlayersColours) {
  RaceWithArrivals("race_three_lanes.json", {2, 1});
  EXPECT_FALSE(match()->playerWon);
  ExpectRow(0, {"enemy", Look::First, false});
  ExpectRow(2, {"player", Look::Dead, true});
}

// Five runners, the race of every shipped level: places 1 to 3 win, 4 and 5 lose. Four place holders; a
// player beyond them takes the last one.
struct FiveCase {
  const char* name;
  std::vector<int> arrivals;    // spawn indices (0 = the player) in crossing order; the fifth is left
  std::vector<RowExpect> rows;  // the four rows
  std::size_t lastRowPlace;     // the finishing place the fourth row shows
};

class FiveRunnerBoard : public Leaderboard, public ::testing::WithParamInterface<FiveCase> {};

TEST_P(FiveRunnerBoard, CrossesOutTheLosingPlacesAndShowsThePlayer) {
  const FiveCase& c = GetParam();
  RaceWithArrivals("", c.arrivals);
  ASSERT_EQ(match()->finishedPlayers.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) ExpectRow(i, c.rows[i]);
  ExpectRow(3, c.rows[3], c.lastRowPlace);
}

INSTANTIATE_TEST_SUITE_P(Places, FiveRunnerBoard,
                         ::testing::Values(FiveCase{"player_second",
                                                    {3, 0, 1, 4},
                                                    {{"enemy", Look::First, false},
                                                     {"player", Look::Number, true},
                                                     {"enemy", Look::Number, false},
                                                     {"enemy", Look::Dead, false}},
                                                    4},
                                           FiveCase{"player_third_wins",
                                                    {1, 2, 0, 3},
                                                    {{"enemy", Look::First, false},
                                                     {"enemy", Look::Number, false},
                                                     {"player", Look::Number, true},
                                                     {"enemy", Look::Dead, false}},
                                                    4},
                                           FiveCase{"player_fourth",
                                                    {1, 2, 3, 0},
                                                    {{"enemy", Look::First, false},
                                                     {"enemy", Look::Number, false},
                                                     {"enemy", Look::Number, false},
                                                     {"player", Look::Dead, true}},
                                                    4},
                                           FiveCase{"player_left_on_the_track",
                                                    {1, 2, 3, 4},
                                                    {{"enemy", Look::First, false},
                                                     {"enemy", Look::Number, false},
                                                     {"enemy", Look::Number, false},
                                                     {"player", Look::Dead, true}},
                                                    5}),
                         [](const ::testing::TestParamInfo<FiveCase>& param) { return std::string(param.param.name); });

// A blank saved name would leave the player's row empty: the board shows the default name, the store keeps
// what was typed.
TEST_F(Leaderboard, ABlankPlayerNameShowsTheDefaultName) {
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("\"") + typed + "\"");
    UseAssets(TR_ASSETS_DIR);
    prefs().SetText("playerName", typed);
    ASSERT_NE(SpawnFixture("race_three_lanes.json"), nullptr);
    Frames(2);
    Simulate(3.1f);
    std::vector<SceneObject*> runners;
    for (const Ref<SceneObject>& r : match()->players) runners.push_back(r.get());
    match()->PlayerArrived(*runners[0]);
    match()->PlayerArrived(*runners[1]);
    ASSERT_TRUE(RunUntil([&] { return Board() != nullptr; }, 3.0f));
    EXPECT_EQ(Row(0)->nameText->text, "New Player");
    EXPECT_EQ(prefs().GetText("playerName"), typed);
  }
}

TEST_F(Leaderboard, RaceResultLeavesTheBonusLabelsAlone) {
  RaceWithArrivals("race_three_lanes.json", {0, 1});
  UIManager& ui = *UIManager::instance;
  EXPECT_EQ(ui.bonusCoins->text, "");
  EXPECT_EQ(ui.finished->text, "");
  EXPECT_EQ(ui.playerLevel->text, "");
  EXPECT_TRUE(Find("Game Over")->activeSelf()) << "\"Open\" still opens the screen";
}

TEST_F(Leaderboard, BonusLevelBuildsNoRows) {
  LoadScene(7);  // the first bonus level
  Frames(2);
  Simulate(3.1f);
  match()->PlayerArrived(*Find("Crowd"));
  ASSERT_TRUE(RunUntil([&] { return Board() != nullptr; }, 3.0f));
  for (const Ref<Transform>& place : Board()->infoPlaces) EXPECT_TRUE(place->children().empty());
}

}  // namespace
}  // namespace tr
