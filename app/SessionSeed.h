// SessionSeed: which seed a session plays with. A player who starts the game in a window gets a new race
// each time, seeded from the clock; everything meant to be repeated (--seed, headless runs, screenshots,
// recordings, replays, tests) keeps its given seed, 1 unless told. A recording stores the seed it used.
#pragma once

#include <cstdint>

namespace tr {

struct SeedChoice {
  std::uint64_t seed = 1;  // the --seed value, or its default
  bool seedGiven = false;  // --seed was on the command line
  bool headless = false;
  bool screenshot = false;
  bool record = false;
  bool replay = false;  // the recording's seed is used, whatever this returns
};

// Whether the session is a person playing in a window with nothing asking for a repeatable run.
bool SeedsFromClock(const SeedChoice& choice);

// The session's seed: `choice.seed`, or one mixed from `clockTicks` (any reading of a clock that moves)
// when SeedsFromClock holds.
std::uint64_t SessionSeed(const SeedChoice& choice, std::uint64_t clockTicks);

// The wall clock's ticks now.
std::uint64_t ClockTicks();

}  // namespace tr
