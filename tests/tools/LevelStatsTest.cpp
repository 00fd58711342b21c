#include <gtest/gtest.h>

#include <sstream>

#include "tools/LevelStats.h"

namespace tr {
namespace {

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
  s.Add(Race(40.0, true, 3, 2));
  EXPECT_DOUBLE_EQ(*s.medianTime(), 40.0);
  EXPECT_DOUBLE_EQ(*s.p90Time(), 40.0);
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
  MatchOutcome stuck;
  stuck.matchTime = 600.0;
  s.Add(stuck);
  EXPECT_EQ(s.runs, 3);
  EXPECT_NEAR(s.finishRate(), 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(s.winRate(), 1.0 / 3.0, 1e-12) << "a match that did not end is no win";
  EXPECT_DOUBLE_EQ(*s.medianTime(), 40.0) << "the unended match's time is left out";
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
  EXPECT_NE(table.find("12.0/20"), std::string::npos);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << "a header and one row per level";
}

}  // namespace
}  // namespace tr
