// MatchSampler: plays one headless match of a level with the bot in place of the player's finger, as
// `tumblerun --headless --autoplay` does (the same engine, the same bot, 1/60 s frames), and reads what
// the level checker reports about it. Each match starts from a fresh engine and an empty store.
#pragma once

#include <cstdint>
#include <string>

#include "app/MatchReport.h"

namespace tr {

struct MatchOutcome {
  bool ended = false;  // the results came up within the time limit
  bool bonus = false;
  std::string error;       // the scene did not load or a frame failed; empty otherwise
  double matchTime = 0.0;  // s of play, from the start signal to the end (to the limit when it did not end)
  int runners = 0;         // race: runners; bonus: crowd members spawned
  int falls = 0;           // falls of all of them
  bool playerWon = false;  // race
  int enemies = 0;         // race
  int enemiesArrived = 0;  // race: enemies that crossed the finish line
  int survivors = 0;       // bonus: members standing at the end
  long sightFrames = 0;    // race: frames in which the player's runner was followed on its lane
  long crossedFrames = 0;  // of those: a hazard or another runner lay on the line from the camera to its head
  long hiddenFrames = 0;   // of those: one that was still opaque there (not yet faded out)
  MatchReport report;      // the executable's result line for this match
};

struct MatchSettings {
  std::string assetsDir;
  int buildIndex = 1;
  std::uint64_t seed = 1;
  double timeLimit = 600.0;  // game s from the scene load before a match counts as not ending
};

MatchOutcome PlayMatch(const MatchSettings& settings);

}  // namespace tr
