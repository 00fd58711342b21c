// Playing on and on: a scene that is unloaded leaves nothing behind on the match notifications, and
// loading the race again and again does not make the process grow.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ReliabilityStage.h"
#include "match/GameManager.h"

// GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TR_ADDRESS_SANITIZER 1
#endif
#endif

namespace tr {
namespace {

struct Subscribers {
  std::size_t onStart = 0;
  std::size_t onGameOver = 0;
  bool operator==(const Subscribers&) const = default;
};

Subscribers Count() { return {GameManager::OnStart.subscriberCount(), GameManager::OnGameOver.subscriberCount()}; }

std::ostream& operator<<(std::ostream& out, const Subscribers& s) {
  return out << "OnStart " << s.onStart << ", OnGameOver " << s.onGameOver;
}

// Resident set size of this process, bytes (Linux).
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096u;
}

using LongPlay = test::ReliabilityStage;

TEST_F(LongPlay, AnUnloadedSceneLeavesNoSubscriberOnTheMatchNotifications) {
  AddBot();
  LoadScene(1);
  Frames(2);
  const Subscribers fresh = Count();
  EXPECT_GT(fresh.onGameOver, 0u) << "the race's hazards and runners listen for the end";
  ASSERT_TRUE(PlayToResults());
  const Subscribers played = Count();

  // The same race again, loaded over the played one.
  LoadScene(1);
  Frames(2);
  EXPECT_EQ(Count(), fresh) << "the first race's components must have left";
  ASSERT_TRUE(PlayToResults());
  EXPECT_EQ(Count(), played);

  // A scene without a match: whatever is left belongs to the menu alone.
  LoadScene(0);
  Frames(2);
  const Subscribers menu = Count();
  LoadScene(1);
  Frames(2);
  LoadScene(0);
  Frames(2);
  EXPECT_EQ(Count(), menu);
}

TEST_F(LongPlay, LoadingTheRaceAgainAndAgainDoesNotGrow) {
  // A few loads to warm every cache (assets, glyphs, allocator pools), then many more.
  auto loadAndRun = [this] {
    LoadScene(1);
    Simulate(0.5f);
  };
  for (int i = 0; i < 5; ++i) loadAndRun();
  const std::size_t objects = world().objectCount();
  const std::size_t warm = ResidentBytes();
  for (int i = 0; i < 40; ++i) loadAndRun();
  EXPECT_EQ(world().objectCount(), objects) << "every load leaves the same objects";
  const std::size_t after = ResidentBytes();
#if defined(TR_ADDRESS_SANITIZER)
  // AddressSanitizer holds freed memory in quarantine, so resident size says nothing here; its leak
  // checker covers this build instead.
  GTEST_SKIP() << "resident size is not meaningful under AddressSanitizer";
#endif
  // A leak of one scene's objects per load would add megabytes; allow the allocator some slack.
  EXPECT_LT(after, warm + warm / 10 + (4u << 20)) << "resident " << warm / 1024 << " KiB -> " << after / 1024 << " KiB";
}

}  // namespace
}  // namespace tr
