// A person starting the game in a window gets a new race each time; every run meant to be repeated keeps
// its seed (1 unless --seed says otherwise).
#include <gtest/gtest.h>

#include "app/SessionSeed.h"

namespace tr {
namespace {

struct SeedCase {
  const char* what;
  SeedChoice choice;
  bool fromClock;
};

TEST(SessionSeed, OnlyAnInteractiveStartWithoutSeedUsesTheClock) {
  const SeedCase cases[] = {
      {"window, nothing else", {1, false, false, false, false, false}, true},
      {"--seed 1 given in a window", {1, true, false, false, false, false}, false},
      {"--seed 7 in a window", {7, true, false, false, false, false}, false},
      {"headless", {1, false, true, false, false, false}, false},
      {"screenshot", {1, false, false, true, false, false}, false},
      {"recording", {1, false, false, false, true, false}, false},
      {"replay", {1, false, false, false, false, true}, false},
      {"headless with --seed 9", {9, true, true, false, false, false}, false},
  };
  for (const SeedCase& c : cases) {
    EXPECT_EQ(SeedsFromClock(c.choice), c.fromClock) << c.what;
    if (!c.fromClock) {
      EXPECT_EQ(SessionSeed(c.choice, 123456789), c.choice.seed) << c.what;
      EXPECT_EQ(SessionSeed(c.choice, 987654321), c.choice.seed) << c.what;
    }
  }
}

TEST(SessionSeed, TwoInteractiveStartsAMomentApartGetDifferentSeeds) {
  const SeedChoice window{};
  const std::uint64_t ticks = 1'798'000'000'000'000'000ull;
  const std::uint64_t a = SessionSeed(window, ticks);
  const std::uint64_t b = SessionSeed(window, ticks + 1);
  EXPECT_NE(a, b);
  EXPECT_NE(a, 1u);
  EXPECT_NE(SessionSeed(window, 0), 0u) << "never the zero seed";
  // The whole seed moves, not its last bit: the game's random streams start far apart.
  EXPECT_GT(__builtin_popcountll(a ^ b), 10);
  EXPECT_NE(ClockTicks(), 0u);
}

}  // namespace
}  // namespace tr
