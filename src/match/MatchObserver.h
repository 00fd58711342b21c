// MatchObserver: told when a match has reached its results (the game-over screen opens), so the
// executable can print the result line and tools can collect statistics. Optional world service.
#pragma once

namespace tr {

class GameManager;

class MatchObserver {
 public:
  virtual ~MatchObserver() = default;
  virtual void OnMatchResults(const GameManager& match) = 0;
};

}  // namespace tr
