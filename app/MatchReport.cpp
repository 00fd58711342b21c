/*
 * Takes a snapshot of a match and turns it into one line of text or JSON. DescribeMatch copies
 * names, counts and saved values out of the live objects, so the two writers need nothing but the
 * report itself. Bonus levels and races fill different fields, and both writers branch on that.
 * DescribeMatch only sets "won" or "lost"; a "timeout" result has to be put in by the caller.
 */
#include "app/MatchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"

namespace tr {

namespace {

// Rounds for display, so 12.34 becomes "12.3". snprintf cuts the text at the buffer's size instead
// of writing past it.
std::string OneDecimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

MatchReport DescribeMatch(const GameManager& match, int scene, PrefsStore& prefs) {
  MatchReport r;
  r.scene = scene;
  r.bonus = match.levelType == LevelType::Bonus;
  r.gameTime = match.matchTime();
  r.coins = prefs.GetInt(keys::kCoins, 0);
  r.playerLevel = prefs.GetInt(keys::kPlayerLevel, 0);
  r.levelsCompleted = prefs.GetInt(keys::kLevelsCompleted, 0);
  if (r.bonus) {
    const BonusCharacterController* crowd = BonusCharacterController::instance.get();
    r.survivors = crowd ? static_cast<int>(crowd->bonusCharacters.size()) : 0;
    // Worked out here, not read from the store: 12 survivors at player level 3 give 36.
    r.coinsEarned = r.survivors * r.playerLevel;
    // The jingle follows the balance: a player with coins in hand hears the win.
    r.result = r.coins >= 1 ? "won" : "lost";
    return r;
  }
  // Runners are told apart by address, since one can be in both lists below and names can repeat.
  std::vector<const SceneObject*> seen;
  auto note = [&](const SceneObject& runner) {
    if (std::find(seen.begin(), seen.end(), &runner) != seen.end()) return;
    seen.push_back(&runner);
    // Two runners may draw the same name; keep both counts apart.
    std::string key = runner.name();
    // A second "Bob" is counted as "Bob (2)" and a third as "Bob (3)".
    for (int n = 2; r.falls.count(key); ++n) key = runner.name() + " (" + std::to_string(n) + ")";
    if (const auto* c = runner.GetComponent<CharacterController>()) r.falls[key] = c->falls();
    if (runner.CompareTag("Player")) r.player = runner.name();
  };
  for (std::size_t i = 0; i < match.finishedPlayers.size(); ++i) {
    const SceneObject* runner = match.finishedPlayers[i].get();
    if (!runner) continue;
    r.order.push_back(runner->name());
    note(*runner);
    // The place comes from the slot in the list, and an entry whose object is gone still holds its
    // slot. With slot 0 gone and the player in slot 1, the place is 2 although the name comes
    // first in `order`.
    if (runner->CompareTag("Player") && r.place == 0) r.place = static_cast<int>(i) + 1;
  }
  // Adds the runners who did not finish. They come after the finishers, who thus get the plain
  // names first.
  for (const Ref<SceneObject>& p : match.players) {
    if (const SceneObject* runner = p.get()) note(*runner);
  }
  r.runners = static_cast<int>(seen.size());
  r.result = match.playerWon ? "won" : "lost";
  return r;
}

std::string MatchReport::ToText() const {
  if (result == "timeout") {
    return std::string(bonus ? "bonus" : "race") + " scene=" + std::to_string(scene) +
           " result=timeout time=" + OneDecimal(gameTime);
  }
  if (bonus) {
    return "bonus scene=" + std::to_string(scene) + " result=" + result + " survivors=" + std::to_string(survivors) +
           " coins_earned=" + std::to_string(coinsEarned) + " coins=" + std::to_string(coins);
  }
  std::string names;
  for (const std::string& n : order) names += (names.empty() ? "" : ",") + n;
  return "race scene=" + std::to_string(scene) + " result=" + result + " place=" + std::to_string(place) + "/" +
         std::to_string(runners) + " time=" + OneDecimal(gameTime) + " order=" + names;
}

std::string MatchReport::ToJson() const {
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["level_type"] = bonus ? "bonus" : "race";
  j["result"] = result;
  // Rounds the number itself, as JSON has no format for it: 12.34 becomes 123.4, then 123, then
  // 12.3.
  const double time = std::round(gameTime * 10.0) / 10.0;
  if (bonus) {
    j["survivors"] = survivors;
    j["coins_earned"] = coinsEarned;
    j["coins"] = coins;
    j["player_level"] = playerLevel;
    j["levels_completed"] = levelsCompleted;
    j["game_time"] = time;
    // The replace handler matters because dump() would otherwise throw on text that is not valid
    // UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  j["place"] = place;
  j["runners"] = runners;
  j["order"] = order;
  j["player"] = player;
  j["game_time"] = time;
  nlohmann::ordered_json f = nlohmann::ordered_json::object();
  // Finishers come first, in finishing order; the loop after it adds the other keys in the map's
  // sorted order.
  for (const std::string& n : order) f[n] = falls.count(n) ? falls.at(n) : 0;
  for (const auto& [n, count] : falls) {
    if (!f.contains(n)) f[n] = count;
  }
  j["falls"] = f;
  j["coins"] = coins;
  j["player_level"] = playerLevel;
  j["levels_completed"] = levelsCompleted;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tr
