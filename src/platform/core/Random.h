// Random: seedable uniform random numbers (PCG32), identical on every platform for the same seed.
// Integer ranges exclude their maximum; float ranges include both ends.
#pragma once

#include <cstdint>

namespace tr {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw unbiased.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r = Next();
    while (r < threshold) r = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
  }

  // Uniform float in [min, max].
  float Range(float min, float max) {
    const float t = static_cast<float>(Next()) / 4294967295.0f;
    return min + (max - min) * t;
  }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  std::uint64_t state_ = 0;
};

}  // namespace tr
