// LevelStats: the figures of a level over its sampled matches — finish rate, median and 90th-percentile
// match time, falls per runner, the player's win rate, the enemies' finish rate and how often the player's
// runner was hidden from the camera (races) or the mean survivors (bonus levels) — and the table the
// checker prints, one row per level (or one JSON object per level).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/MatchSampler.h"

namespace tr {

struct LevelStats {
  std::string scene;  // asset path
  int buildIndex = 0;
  bool bonus = false;
  int runs = 0;
  int ended = 0;
  std::vector<double> times;  // s, of the matches that ended
  long falls = 0;
  long runners = 0;
  int wins = 0;
  long enemies = 0;
  long enemiesArrived = 0;
  long survivors = 0;
  long crowd = 0;
  long sightFrames = 0;
  long crossedFrames = 0;
  long hiddenFrames = 0;

  void Add(const MatchOutcome& match);

  double finishRate() const { return runs ? static_cast<double>(ended) / runs : 0.0; }
  std::optional<double> medianTime() const { return Percentile(0.5); }
  std::optional<double> p90Time() const { return Percentile(0.9); }
  double fallsPerRunner() const { return runners ? static_cast<double>(falls) / static_cast<double>(runners) : 0.0; }
  double winRate() const { return runs ? static_cast<double>(wins) / runs : 0.0; }
  double enemyFinishRate() const {
    return enemies ? static_cast<double>(enemiesArrived) / static_cast<double>(enemies) : 0.0;
  }
  double meanSurvivors() const { return ended ? static_cast<double>(survivors) / ended : 0.0; }
  double meanCrowd() const { return ended ? static_cast<double>(crowd) / ended : 0.0; }
  // Shares of the frames the player's runner was followed in which the line from the camera to its head
  // passed through a hazard or another runner at all (as without fading) / through one still opaque.
  std::optional<double> crossedShare() const { return Share(crossedFrames); }
  std::optional<double> hiddenShare() const { return Share(hiddenFrames); }

  // The q-quantile (0..1) of the match times, interpolated between neighbouring ranks; nullopt without any.
  std::optional<double> Percentile(double q) const;

 private:
  std::optional<double> Share(long frames) const {
    if (bonus || sightFrames <= 0) return std::nullopt;
    return static_cast<double>(frames) / static_cast<double>(sightFrames);
  }
};

// The header and one row per level, in columns.
void PrintStatsTable(std::ostream& out, const std::vector<LevelStats>& levels);
// One JSON object per level and line, a key per column of the table (snake case); the table's percentages
// are numbers in percent, its "-" is null, and the survivors column is "survivors" and "crowd".
void PrintStatsJson(std::ostream& out, const std::vector<LevelStats>& levels);

}  // namespace tr
