// A bounded lock-free queue for exactly one producer thread and one consumer thread.
// Storage is allocated once at construction; push and pop never allocate, block or take a lock.
#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace tr {

template <typename T>
class SpscQueue {
  static_assert(std::is_trivially_copyable_v<T>, "SpscQueue holds plain records");

 public:
  // Room for `capacity` items, rounded up to a power of two.
  explicit SpscQueue(size_t capacity) {
    size_t size = 2;
    while (size < capacity + 1) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
  }

  // Producer only. False when full (the item is not queued).
  bool TryPush(const T& item) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t next = (tail + 1) & mask_;
    if (next == head_.load(std::memory_order_acquire)) return false;
    slots_[tail] = item;
    tail_.store(next, std::memory_order_release);
    return true;
  }

  // Consumer only. False when empty.
  bool TryPop(T& item) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    item = slots_[head];
    head_.store((head + 1) & mask_, std::memory_order_release);
    return true;
  }

  size_t capacity() const { return mask_; }

 private:
  std::vector<T> slots_;
  size_t mask_ = 0;
  // Apart, so the two threads do not fight over one cache line.
  alignas(64) std::atomic<size_t> head_{0};  // next item to pop; written by the consumer
  alignas(64) std::atomic<size_t> tail_{0};  // next free slot; written by the producer
};

}  // namespace tr
