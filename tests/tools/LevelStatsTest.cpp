/*
 * Checks how match outcomes add up to a level's figures and how those are printed, as a table and
 * as JSON. The tests build outcomes by hand, feed them to LevelStats through Add and compare
 * rates, percentiles and shares with values worked out on paper. The printing tests then pass one
 * or more levels to PrintStatsTable or PrintStatsJson and search or parse the text. No match is
 * played, so the numbers are exact and the same on each run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/LevelStats.h"

namespace tr {
namespace {

// An ended race with five runners, four of them enemies. The falls are the total for the match,
// not per runner, so 5 falls come out as 1.0 per runner.
MatchOutcome Race(double time, bool won, int enemiesArrived, int falls) {
  MatchOutcome m;
  m.ended = true;
  m.matchTime = time;
  m.runners = 5;
  m.enemies = 4;
  m.enemiesArrived = enemiesArrived;
  m.playerWon = won;
  m.falls = falls;
  return m;
}

TEST(LevelStats, PercentilesInterpolateBetweenRanks) {
  LevelStats s;
  EXPECT_FALSE(s.medianTime()) << "no match, no time";
  // With a single time, each percentile is that time, as there is no second rank to interpolate
  // towards.
  s.Add(Race(40.0, true, 3, 2));
  EXPECT_DOUBLE_EQ(*s.medianTime(), 40.0);
  EXPECT_DOUBLE_EQ(*s.p90Time(), 40.0);
  // Added out of order on purpose: the times sort to 10, 20, 30, 40. The median's rank is 0.5 * 3
  // = 1.5, halfway from 20 to 30, so 25; the 90th percentile's is 0.9 * 3 = 2.7, so 30 + 0.7 * 10
  // = 37.
  for (double t : {20.0, 30.0, 10.0}) s.Add(Race(t, false, 4, 0));
  EXPECT_DOUBLE_EQ(*s.medianTime(), 25.0);
  EXPECT_DOUBLE_EQ(*s.p90Time(), 37.0);
  EXPECT_DOUBLE_EQ(*s.Percentile(0.0), 10.0);
  EXPECT_DOUBLE_EQ(*s.Percentile(1.0), 40.0);
}

TEST(LevelStats, RatesCountEveryRunAndTimesOnlyEndedOnes) {
  LevelStats s;
  s.Add(Race(30.0, true, 3, 5));
  s.Add(Race(50.0, false, 4, 5));
  // Never marked as ended. Were its 600 s counted, the median of 30, 50 and 600 would be 50 and
  // not 40.
  MatchOutcome stuck;
  stuck.matchTime = 600.0;
  s.Add(stuck);
  EXPECT_EQ(s.runs, 3);
  EXPECT_NEAR(s.finishRate(), 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(s.winRate(), 1.0 / 3.0, 1e-12) << "a match that did not end is no win";
  EXPECT_DOUBLE_EQ(*s.medianTime(), 40.0) << "the unended match's time is left out";
  // 10 falls over 2 * 5 runners, and below it 3 + 4 arrivals out of 4 + 4 enemies; the stuck match
  // adds nothing to either.
  EXPECT_DOUBLE_EQ(s.fallsPerRunner(), 1.0);
  EXPECT_DOUBLE_EQ(s.enemyFinishRate(), 7.0 / 8.0);
}

TEST(LevelStats, BonusRowShowsSurvivorsInsteadOfWins) {
  LevelStats race;
  race.scene = "scenes/race.json";
  race.buildIndex = 1;
  race.Add(Race(41.3, true, 3, 0));
  LevelStats bonus;
  bonus.scene = "scenes/bonus.json";
  bonus.buildIndex = 2;
  MatchOutcome crowd;
  crowd.ended = true;
  crowd.bonus = true;
  crowd.matchTime = 20.0;
  crowd.runners = 20;
  crowd.survivors = 12;
  bonus.Add(crowd);
  std::ostringstream out;
  PrintStatsTable(out, {race, bonus});
  const std::string table = out.str();
  EXPECT_NE(table.find("100%"), std::string::npos);
  EXPECT_NE(table.find("41.3"), std::string::npos);
  // The mean number of survivors with one decimal, then the size of the crowd.
  EXPECT_NE(table.find("12.0/20"), std::string::npos);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << "a header and one row per level";
}

TEST(LevelStats, HiddenSharesComeFromTheFramesTheRunnerWasFollowed) {
  LevelStats s;
  s.scene = "scenes/race.json";
  MatchOutcome a = Race(40.0, true, 3, 0);
  a.sightFrames = 1000;
  a.crossedFrames = 30;
  a.hiddenFrames = 2;
  MatchOutcome b = Race(50.0, false, 4, 0);
  b.sightFrames = 3000;
  b.crossedFrames = 10;
  s.Add(a);
  s.Add(b);
  // Frames are summed before dividing: (30 + 10) / (1000 + 3000) = 1%. Averaging the two matches'
  // own shares, 3% and 0.33%, would give about 1.67%.
  EXPECT_DOUBLE_EQ(*s.crossedShare(), 40.0 / 4000.0);
  EXPECT_DOUBLE_EQ(*s.hiddenShare(), 2.0 / 4000.0);
  std::ostringstream table;
  PrintStatsTable(table, {s});
  EXPECT_NE(table.str().find("hidden unfaded"), std::string::npos);
  EXPECT_NE(table.str().find("1.0%"), std::string::npos) << table.str();
  // 2 of 4000 frames is 0.05%, which the table's single decimal rounds up.
  EXPECT_NE(table.str().find("0.1%"), std::string::npos) << table.str();
  LevelStats none;
  EXPECT_FALSE(none.crossedShare()) << "no frames, no figure";
}

TEST(LevelStats, JsonHasEveryColumnPercentagesInPercentAndNullForDashes) {
  LevelStats race;
  race.scene = "scenes/race.json";
  race.buildIndex = 1;
  MatchOutcome m = Race(41.26, true, 3, 5);
  m.sightFrames = 200;
  m.crossedFrames = 5;
  race.Add(m);
  LevelStats bonus;
  bonus.scene = "scenes/bonus.json";
  bonus.buildIndex = 7;
  MatchOutcome crowd;
  crowd.ended = true;
  crowd.bonus = true;
  crowd.matchTime = 20.0;
  crowd.runners = 20;
  crowd.survivors = 12;
  bonus.Add(crowd);
  std::ostringstream out;
  PrintStatsJson(out, {race, bonus});
  // Each level is a complete JSON value on its own line, so the output is parsed line by line and
  // not as one document.
  std::istringstream lines(out.str());
  std::string line;
  std::vector<nlohmann::json> rows;
  while (std::getline(lines, line)) rows.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(rows.size(), 2u) << "one object per level";
  const nlohmann::json& r = rows[0];
  // A key must be there even when its value is null, so race and bonus rows have the same columns.
  for (const char* key : {"scene", "build", "type", "runs", "finished", "median_s", "p90_s", "falls_per_runner",
                          "player_wins", "enemies_finished", "survivors", "crowd", "hidden_unfaded", "hidden"}) {
    EXPECT_TRUE(r.contains(key)) << key;
  }
  EXPECT_EQ(r["scene"], "scenes/race.json");
  EXPECT_EQ(r["type"], "race");
  EXPECT_DOUBLE_EQ(r["finished"].get<double>(), 100.0);
  EXPECT_DOUBLE_EQ(r["player_wins"].get<double>(), 100.0);
  EXPECT_DOUBLE_EQ(r["enemies_finished"].get<double>(), 75.0);
  EXPECT_DOUBLE_EQ(r["median_s"].get<double>(), 41.3) << "as the table rounds it";
  EXPECT_DOUBLE_EQ(r["falls_per_runner"].get<double>(), 1.0);
  // 5 crossed frames of 200, in percent. The zero below is a measured one, as frames were
  // followed; the bonus row has no such frames and gives null.
  EXPECT_DOUBLE_EQ(r["hidden_unfaded"].get<double>(), 2.5);
  EXPECT_DOUBLE_EQ(r["hidden"].get<double>(), 0.0);
  EXPECT_TRUE(r["survivors"].is_null());
  const nlohmann::json& b = rows[1];
  EXPECT_EQ(b["type"], "bonus");
  EXPECT_TRUE(b["player_wins"].is_null());
  EXPECT_TRUE(b["hidden"].is_null());
  EXPECT_DOUBLE_EQ(b["survivors"].get<double>(), 12.0);
  EXPECT_DOUBLE_EQ(b["crowd"].get<double>(), 20.0);
}

}  // namespace
}  // namespace tr
