/*
 * Checks the single-producer, single-consumer queue, first on one thread for its capacity limit,
 * then across two threads for order and completeness. Neither push nor pop blocks: each returns
 * false when it cannot proceed, and the caller retries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "platform/audio/SpscQueue.h"

namespace tr {
namespace {

TEST(SpscQueue, HoldsItsCapacityThenRefuses) {
  SpscQueue<int> queue(3);
  // The queue may hold more than was asked for, so the fill below is measured against capacity()
  // and not against 3.
  ASSERT_GE(queue.capacity(), 3u);
  size_t pushed = 0;
  while (queue.TryPush(static_cast<int>(pushed))) ++pushed;
  EXPECT_EQ(pushed, queue.capacity());
  int value = -1;
  ASSERT_TRUE(queue.TryPop(value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(queue.TryPush(99));  // room again after a pop
}

TEST(SpscQueue, DeliversEveryItemInOrderAcrossThreads) {
  constexpr uint32_t kItems = 200000;
  SpscQueue<uint32_t> queue(64);  // small, so both sides keep meeting a full or empty queue
  std::thread producer([&] {
    for (uint32_t i = 0; i < kItems;) {
      if (queue.TryPush(i))
        ++i;
      else
        std::this_thread::yield();
    }
  });
  uint32_t expected = 0;
  bool inOrder = true;
  while (expected < kItems) {
    uint32_t value = 0;
    if (!queue.TryPop(value)) {
      std::this_thread::yield();
      continue;
    }
    // Mismatches are gathered in a flag because an ASSERT would return while the producer is still
    // joinable, and destroying a joinable std::thread terminates the program.
    inOrder = inOrder && value == expected;
    ++expected;
  }
  producer.join();
  EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace tr
