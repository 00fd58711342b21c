// How a race ends: the finishing order, the win rule, the end of play, the jingle and the saved level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "match/RaceStage.h"
#include "platform/path/PathComponent.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"
#include "track/TrackEvents.h"

namespace tr {
namespace {

using MatchEnding = RaceStage;

// Unwraps the Ref handles to raw pointers, so that one EXPECT_EQ on two vectors checks which
// objects are listed, how many times and in what order.
std::vector<SceneObject*> Objects(const std::vector<Ref<SceneObject>>& list) {
  std::vector<SceneObject*> out;
  for (const Ref<SceneObject>& r : list) out.push_back(r.get());
  return out;
}

// Tells an absent key from a stored 0. GetInt runs only after Find has succeeded, so a result of 0
// means that a zero was written. The tests need the difference: a lost race on an empty store
// leaves both keys absent, while a first win writes 0 to levelsCompleted.
std::optional<std::int32_t> Stored(PrefsStore& prefs, std::string_view key) {
  if (!prefs.Find(key)) return std::nullopt;
  return prefs.GetInt(key);
}

struct FixtureScene {
  const char* file;
  std::size_t runners;  // one per lane; the event path is never raced
};

TEST_F(MatchEnding, EveryFixtureSceneLoadsWithOneRunnerPerLane) {
  for (const FixtureScene& s :
       {FixtureScene{"lanes_1.json", 1}, FixtureScene{"lanes_2.json", 2}, FixtureScene{"lanes_4.json", 4},
        FixtureScene{"lanes_5.json", 5}, FixtureScene{"hazard.json", 2}, FixtureScene{"lookahead.json", 2},
        FixtureScene{"zones.json", 2}, FixtureScene{"track.json", 2}, FixtureScene{"cameras.json", 1}}) {
    SCOPED_TRACE(s.file);
    LoadRace(s.file);
    ASSERT_NE(match(), nullptr);
    EXPECT_EQ(match()->players.size(), s.runners);
    // The match takes a path off this list for each runner it spawns. A lane left here would mean
    // a runner was missing, and a listed event path would mean it had been offered as a lane.
    EXPECT_TRUE(match()->paths.empty()) << "every lane handed out, the event path never";
    for (CharacterController* r : AllRunners()) EXPECT_NE(r->path.get(), nullptr);
  }
}

// The real race: five lanes, the player and four enemies. The player is put over the line in place
// 1 to 5 among the enemies; the fifth runner is never reported, it is appended when the fourth arrives.
class FivePathWinTable : public RaceStage, public ::testing::WithParamInterface<int> {};

// Builds the full arrival order first, then puts all but its last runner over the line, one at a
// time. For place 2 the order is enemy, player, enemy, enemy, enemy. For place 5 the player is the
// runner that never crosses, so it is listed last and loses without an arrival of its own.
TEST_P(FivePathWinTable, PlacesOneToThreeWinFourAndFiveLose) {
  const int place = GetParam();
  const bool wins = place <= 3;
  LoadScene(1);
  // The runners are spawned in the first frame, so this has to come before StartRace and Enemies.
  Frames(1);
  StartRace();
  std::vector<CharacterController*> order = Enemies();
  ASSERT_EQ(order.size(), 4u);
  ASSERT_NE(Player(), nullptr);
  // Places 1 to 5 map to offsets 0 to 4. With four enemies offset 4 is end(), which insert
  // accepts, so place 5 appends the player.
  order.insert(order.begin() + (place - 1), Player());

  const Finish* line = world().FindComponentOfType<Finish>();
  ASSERT_NE(line, nullptr);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    EXPECT_EQ(match()->gameState, GameState::Gameplay) << "the race goes on until four have crossed";
    CharacterController& runner = *order[i];
    // The fixture distance kFinishDistance does not apply to the real scene. Each runner follows
    // its own path, so the distance of the line is worked out per lane as the point of that path
    // closest to the Finish object.
    Place(runner, runner.path->ClosestDistanceTo(line->transform().position()));
    // With five runners, i = 0, 1 and 2 expect 1, 2 and 3 names. At i = 3, i + 2 equals 5, so the
    // list must jump from 3 to 5 names in that one arrival.
    const std::size_t listed = i + 2 == order.size() ? order.size() : i + 1;  // the fourth brings the fifth
    ASSERT_EQ(match()->finishedPlayers.size(), listed) << "arrival " << i + 1 << " was not reported";
  }
  // Read before any more frames run, because the delay of the jingle is measured from this moment.
  const double endedAt = now();
  EXPECT_EQ(match()->gameState, GameState::Pause);
  std::vector<SceneObject*> expected;
  for (CharacterController* r : order) expected.push_back(&r->object());
  EXPECT_EQ(Objects(match()->finishedPlayers), expected);
  // The last runner is in both lists: it is appended to finishedPlayers but is not taken out of
  // players.
  EXPECT_EQ(Objects(match()->players), std::vector<SceneObject*>{expected.back()})
      << "the last runner stays on the track";
  EXPECT_EQ(match()->playerWon, wins);
  EXPECT_EQ(match()->playerLost, !wins);
  // The store starts empty, so a win must write level 2 and a loss must leave the key absent, not
  // write level 1.
  EXPECT_EQ(Stored(prefs(), keys::kPlayerLevel), wins ? std::optional<std::int32_t>(2) : std::nullopt);

  Simulate(2.2f);
  const std::vector<double> jingle = Played(wins ? "win" : "lost");
  ASSERT_EQ(jingle.size(), 1u);
  EXPECT_NEAR(jingle[0] - endedAt, 2.0, 0.1);
  EXPECT_TRUE(Played(wins ? "lost" : "win").empty());
  EXPECT_TRUE(match()->resultsShown());
}

INSTANTIATE_TEST_SUITE_P(Places, FivePathWinTable, ::testing::Values(1, 2, 3, 4, 5));

// With four runners the third arrival ends the race and brings the fourth name with it. The
// player's result and the saved level are settled at different moments: playerWon is set as soon
// as the player crosses, but the store is written when the race ends.
TEST_F(MatchEnding, FourRunnersPlayerFirstWinsAndTheRaceGoesOnUntilThreeHaveCrossed) {
  LoadRace("lanes_4.json");
  StartRace();
  const std::vector<CharacterController*> enemies = Enemies();
  ASSERT_EQ(enemies.size(), 3u);

  CrossFinish(*Player());
  EXPECT_TRUE(match()->playerWon);
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
  CrossFinish(*enemies[0]);
  EXPECT_EQ(match()->gameState, GameState::Gameplay);
  EXPECT_FALSE(Stored(prefs(), keys::kPlayerLevel)) << "the level moves only when the race ends";
  CrossFinish(*enemies[1]);
  const double endedAt = now();

  EXPECT_EQ(match()->gameState, GameState::Pause);
  EXPECT_EQ(Objects(match()->finishedPlayers),
            (std::vector<SceneObject*>{&Player()->object(), &enemies[0]->object(), &enemies[1]->object(),
                                       &enemies[2]->object()}));
  EXPECT_EQ(Objects(match()->players), std::vector<SceneObject*>{&enemies[2]->object()});
  EXPECT_FALSE(match()->playerLost);
  EXPECT_EQ(Stored(prefs(), keys::kPlayerLevel), 2);
  // A stored 0, not an absent key: going up a level writes the win counter back to zero.
  EXPECT_EQ(Stored(prefs(), keys::kLevelsCompleted), 0);
  // The two steps bracket the delay: nothing has sounded at 1.9 s, and one jingle has by 2.1 s.
  Simulate(1.9f);
  EXPECT_TRUE(Played("win").empty()) << "the jingle waits 2 s";
  Simulate(0.2f);
  ASSERT_EQ(Played("win").size(), 1u);
  EXPECT_NEAR(Played("win")[0] - endedAt, 2.0, 0.05);
}

// The first of two arrivals ends the race and lists both runners. Even first place loses here, so
// neither key may appear. The store is not reset between the two passes, which works because a
// lost race writes nothing to it.
TEST_F(MatchEnding, TwoRunnersEndAtTheFirstArrivalAndCannotBeWon) {
  for (const bool playerFirst : {true, false}) {
    SCOPED_TRACE(playerFirst ? "player first" : "enemy first");
    LoadRace("lanes_2.json");
    StartRace();
    // With at(), a scene that spawned no enemy throws and fails the test, where [0] would be
    // undefined behaviour.
    CharacterController* enemy = Enemies().at(0);
    CharacterController* first = playerFirst ? Player() : enemy;
    CharacterController* second = playerFirst ? enemy : Player();
    CrossFinish(*first);
    EXPECT_EQ(match()->gameState, GameState::Pause);
    EXPECT_EQ(Objects(match()->finishedPlayers), (std::vector<SceneObject*>{&first->object(), &second->object()}));
    EXPECT_FALSE(match()->playerWon);
    EXPECT_TRUE(match()->playerLost);
    Simulate(2.1f);
    EXPECT_EQ(Played("lost").size(), 1u);
    EXPECT_TRUE(Played("win").empty());
    EXPECT_FALSE(Stored(prefs(), keys::kPlayerLevel));
    EXPECT_FALSE(Stored(prefs(), keys::kLevelsCompleted));
  }
}

// The smallest race. The single arrival ends it and there is no other runner to append, so players
// ends up empty, whereas the larger races keep their last runner in it.
TEST_F(MatchEnding, APlayerAloneLosesOnArrival) {
  LoadRace("lanes_1.json");
  StartRace();
  ASSERT_EQ(match()->players.size(), 1u);
  CrossFinish(*Player());
  EXPECT_EQ(match()->gameState, GameState::Pause);
  EXPECT_EQ(Objects(match()->finishedPlayers), std::vector<SceneObject*>{&Player()->object()});
  EXPECT_TRUE(match()->players.empty());
  EXPECT_TRUE(match()->playerLost);
  Simulate(2.1f);
  EXPECT_EQ(Played("lost").size(), 1u);
}

// A runner already in the finishing order that reaches the line again keeps its one place.
TEST_F(MatchEnding, ARunnerReportedAgainIsIgnored) {
  LoadRace("lanes_4.json");
  StartRace();
  const std::vector<CharacterController*> enemies = Enemies();
  CrossFinish(*enemies[0]);
  // 30 is 10 units short of the line at 40. Place waits for a physics step, so the runner has
  // really left the line before the next call puts it back and makes a new contact.
  Place(*enemies[0], 30.0f);  // back off the line, then over it again
  CrossFinish(*enemies[0]);
  EXPECT_EQ(Objects(match()->finishedPlayers), std::vector<SceneObject*>{&enemies[0]->object()});
  // Four runners less one arrival. A second removal would leave two and bring the end of the race
  // forward.
  EXPECT_EQ(match()->players.size(), 3u);
  EXPECT_EQ(match()->gameState, GameState::Gameplay);

  CrossFinish(*enemies[1]);
  CrossFinish(*enemies[2]);  // ends the race: the player is appended last
  ASSERT_EQ(match()->gameState, GameState::Pause);
  // The runner left on the track coasts over the line after the end: still listed once.
  CrossFinish(*Player());
  EXPECT_EQ(Objects(match()->finishedPlayers), (std::vector<SceneObject*>{&enemies[0]->object(), &enemies[1]->object(),
                                                                          &enemies[2]->object(), &Player()->object()}));
  EXPECT_EQ(Objects(match()->players), std::vector<SceneObject*>{&Player()->object()});
  Simulate(2.1f);
  EXPECT_EQ(Played("lost").size(), 1u) << "the end happens once";
}

// A crossing before play starts is no arrival: it takes no place, and the race ends as usual once it runs.
TEST_F(MatchEnding, AnArrivalDuringTheCountdownIsIgnored) {
  LoadRace("lanes_2.json");
  CharacterController* enemy = Enemies().at(0);
  // StartRace has not been called. Placing a runner takes at most 0.1 s of the 3 s countdown, so
  // this crossing falls well before play.
  CrossFinish(*enemy);
  EXPECT_EQ(match()->gameState, GameState::Pause);
  EXPECT_TRUE(match()->finishedPlayers.empty());
  EXPECT_EQ(match()->players.size(), 2u);
  EXPECT_FALSE(match()->playerLost);
  StartRace();
  CrossFinish(*Player());
  EXPECT_EQ(match()->gameState, GameState::Pause) << "the player's crossing ends the race of two";
  // The enemy is second although it touched the line first: its early crossing left no trace, and
  // it is appended as the runner still on the track.
  EXPECT_EQ(Objects(match()->finishedPlayers), (std::vector<SceneObject*>{&Player()->object(), &enemy->object()}));
  EXPECT_TRUE(match()->playerLost) << "a race of two cannot be won";
  Simulate(2.1f);
  EXPECT_EQ(Played("lost").size(), 1u);
  EXPECT_TRUE(match()->resultsShown());
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One row of the saved-progress table: the store before the race, the result, and the store after
// it. In the two last fields nullopt means that the key must still be absent.
struct ProgressCase {
  const char* name;
  std::optional<std::int32_t> level;      // stored "playerLevel" before the race; nullopt: absent
  std::optional<std::int32_t> completed;  // stored "levelsCompleted" before the race
  bool won;
  std::optional<std::int32_t> levelAfter;
  std::optional<std::int32_t> completedAfter;
};

TEST_F(MatchEnding, AWonRaceAdvancesTheSavedLevelALostOneChangesNothing) {
  // The rows fit a rule of level / 2 + 1 wins to leave a level, in integer division, with an
  // absent level counting as 1. Level 4 needs 3 wins, so 2 completed and one more give level 5 and
  // a count of 0. Level 5 also needs 3, so 1 completed becomes 2 and the level stays.
  const ProgressCase cases[] = {
      {"empty store, first win", std::nullopt, std::nullopt, true, 2, 0},
      {"level 4 with 2 completed", 4, 2, true, 5, 0},
      {"level 2, first win of two", 2, 0, true, 2, 1},
      {"level 3, second win of two", 3, 1, true, 4, 0},
      {"level 5, second win of three", 5, 1, true, 5, 2},
      {"level 4 with 2 completed, lost", 4, 2, false, 4, 2},
      {"empty store, lost", std::nullopt, std::nullopt, false, std::nullopt, std::nullopt},
      // Counters at the int32 limit stop there: never a wrap to a negative level.
      {"highest level, level up", kMax, kMax / 2, true, kMax, 0},
      {"highest count of wins", 4, kMax, true, 5, 0},
      {"highest level, first win", kMax, 0, true, kMax, 1},
      {"lowest level", kMin, 0, true, kMin + 1, 0},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each row. Without it, the level saved by one row would be the starting point
    // of the next, and the rows with absent keys would not start empty.
    prefs() = PrefsStore::InMemory();
    if (c.level) prefs().SetInt(keys::kPlayerLevel, *c.level);
    if (c.completed) prefs().SetInt(keys::kLevelsCompleted, *c.completed);
    LoadRace("lanes_4.json");
    StartRace();
    const std::vector<CharacterController*> enemies = Enemies();
    if (c.won) CrossFinish(*Player());
    // Three arrivals end a race of four. After a win the player and two enemies cross, and the
    // check on gameState skips the third enemy. In a lost race all three enemies cross and the
    // player is appended fourth.
    for (CharacterController* e : enemies) {
      if (match()->gameState == GameState::Gameplay) CrossFinish(*e);
    }
    ASSERT_EQ(match()->gameState, GameState::Pause);
    EXPECT_EQ(match()->playerWon, c.won);
    EXPECT_EQ(Stored(prefs(), keys::kPlayerLevel), c.levelAfter);
    EXPECT_EQ(Stored(prefs(), keys::kLevelsCompleted), c.completedAfter);
  }
}

}  // namespace
}  // namespace tr
