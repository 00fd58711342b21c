#include "app/SessionSeed.h"

#include <chrono>

namespace tr {

bool SeedsFromClock(const SeedChoice& c) {
  return !c.seedGiven && !c.headless && !c.screenshot && !c.record && !c.replay;
}

std::uint64_t SessionSeed(const SeedChoice& c, std::uint64_t clockTicks) {
  if (!SeedsFromClock(c)) return c.seed;
  // SplitMix64's finaliser: two starts a moment apart get seeds that differ in every bit, not just the last.
  std::uint64_t z = clockTicks + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z == 0 ? 1 : z;
}

std::uint64_t ClockTicks() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace tr
