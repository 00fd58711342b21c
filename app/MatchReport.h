// MatchReport: the result of one match as the executable prints it — one line of text or one JSON object.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tr {

class GameManager;
class PrefsStore;

struct MatchReport {
  int scene = 0;
  bool bonus = false;
  std::string result;  // "won", "lost" or "timeout"
  int place = 0;       // race: the player's position in the finishing order (1-based), 0 if none
  int runners = 0;
  std::vector<std::string> order;  // race: names in finishing order
  std::string player;
  double gameTime = 0.0;             // s of play
  std::map<std::string, int> falls;  // race: falls per runner name
  int survivors = 0;                 // bonus
  int coinsEarned = 0;               // bonus
  int coins = 0;                     // the store's values after the match
  int playerLevel = 0;
  int levelsCompleted = 0;

  std::string ToText() const;
  std::string ToJson() const;
};

// Reads the finished match and the store.
MatchReport DescribeMatch(const GameManager& match, int scene, PrefsStore& prefs);

}  // namespace tr
