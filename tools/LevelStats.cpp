/*
 * Sums up match outcomes into the totals of a level and prints the figures derived from them. Add
 * only accumulates; rates, means and quantiles are worked out when a printer asks for them, so
 * matches can be added in any order. The table and the JSON lines go through the same rounding
 * helper, and a figure that does not apply to the level type becomes "-" in one and null in the
 * other.
 */
#include "tools/LevelStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace tr {

// A match that did not end counts in `runs` alone. It thus lowers the finish rate and the win
// rate, which divide by `runs`, but leaves match times, falls per runner and survivors untouched.
void LevelStats::Add(const MatchOutcome& match) {
  ++runs;
  bonus = match.bonus;
  if (!match.ended) return;
  ++ended;
  times.push_back(match.matchTime);
  falls += match.falls;
  runners += match.runners;
  if (match.bonus) {
    survivors += match.survivors;
    crowd += match.runners;
  } else {
    wins += match.playerWon ? 1 : 0;
    enemies += match.enemies;
    enemiesArrived += match.enemiesArrived;
    sightFrames += match.sightFrames;
    crossedFrames += match.crossedFrames;
    hiddenFrames += match.hiddenFrames;
  }
}

// Sorts a copy, so `times` keeps the order of the matches. For the times 40, 50, 60 and 100, q =
// 0.9 gives rank 2.7, hence 60 + (100 - 60) * 0.7 = 88; the median has rank 1.5 and gives 55.
std::optional<double> LevelStats::Percentile(double q) const {
  if (times.empty()) return std::nullopt;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // At q = 1 the rank is already the last index, so the upper neighbour is held there instead of
  // running past the end.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double t = rank - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * t;
}

namespace {

// `v` with `decimals` decimals.
std::string Fixed(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Percent(double share) { return Fixed(share * 100.0, 0) + "%"; }
std::string Seconds(const std::optional<double>& s) { return s ? Fixed(*s, 1) : "-"; }
std::string FinePercent(const std::optional<double>& share) { return share ? Fixed(*share * 100.0, 1) + "%" : "-"; }

// As the table rounds it, so a script reads the figure the table shows.
double Rounded(double v, int decimals) { return std::stod(Fixed(v, decimals)); }
nlohmann::json RoundedOr(const std::optional<double>& v, int decimals, double scale = 1.0) {
  return v ? nlohmann::json(Rounded(*v * scale, decimals)) : nlohmann::json(nullptr);
}

}  // namespace

void PrintStatsTable(std::ostream& out, const std::vector<LevelStats>& levels) {
  std::vector<std::vector<std::string>> rows = {{"scene", "build", "type", "runs", "finished", "median s", "p90 s",
                                                 "falls/runner", "player wins", "enemies finished", "survivors",
                                                 "hidden unfaded", "hidden"}};
  for (const LevelStats& l : levels) {
    rows.push_back({l.scene, std::to_string(l.buildIndex), l.bonus ? "bonus" : "race", std::to_string(l.runs),
                    Percent(l.finishRate()), Seconds(l.medianTime()), Seconds(l.p90Time()),
                    Fixed(l.fallsPerRunner(), 2), l.bonus ? "-" : Percent(l.winRate()),
                    l.bonus ? "-" : Percent(l.enemyFinishRate()),
                    l.bonus ? Fixed(l.meanSurvivors(), 1) + "/" + Fixed(l.meanCrowd(), 0) : "-",
                    FinePercent(l.crossedShare()), FinePercent(l.hiddenShare())});
  }
  // Widths are taken over all rows, header included, before anything is printed. They are sized by
  // the header, so each row must have as many cells as it has.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Names to the left, figures to the right.
      const std::string pad(widths[i] - row[i].size(), ' ');
      const bool left = i == 0 || i == 2;
      line += (i ? "  " : "") + (left ? row[i] + pad : pad + row[i]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

void PrintStatsJson(std::ostream& out, const std::vector<LevelStats>& levels) {
  for (const LevelStats& l : levels) {
    // The ordered type keeps the keys in the order they are set here, which follows the columns of
    // the table.
    nlohmann::ordered_json row;
    row["scene"] = l.scene;
    row["build"] = l.buildIndex;
    row["type"] = l.bonus ? "bonus" : "race";
    row["runs"] = l.runs;
    row["finished"] = Rounded(l.finishRate() * 100.0, 0);
    row["median_s"] = RoundedOr(l.medianTime(), 1);
    row["p90_s"] = RoundedOr(l.p90Time(), 1);
    row["falls_per_runner"] = Rounded(l.fallsPerRunner(), 2);
    // Both branches are wrapped as json because the conditional operator needs one common type for
    // null and number.
    row["player_wins"] = l.bonus ? nlohmann::json(nullptr) : nlohmann::json(Rounded(l.winRate() * 100.0, 0));
    row["enemies_finished"] =
        l.bonus ? nlohmann::json(nullptr) : nlohmann::json(Rounded(l.enemyFinishRate() * 100.0, 0));
    row["survivors"] = l.bonus ? nlohmann::json(Rounded(l.meanSurvivors(), 1)) : nlohmann::json(nullptr);
    row["crowd"] = l.bonus ? nlohmann::json(Rounded(l.meanCrowd(), 0)) : nlohmann::json(nullptr);
    row["hidden_unfaded"] = RoundedOr(l.crossedShare(), 1, 100.0);
    row["hidden"] = RoundedOr(l.hiddenShare(), 1, 100.0);
    out << row.dump() << "\n";
  }
}

}  // namespace tr
