// Saturating arithmetic for the game's 32-bit counters (coins, levels, wins): a sum or product that would
// leave the int32 range stops at its nearest end instead of wrapping, so a counter read from the store or a
// replay can never be pushed into undefined behaviour or a sign flip.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tr {

inline std::int32_t ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return ClampToInt32(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b));
}

inline std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
  return ClampToInt32(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

// |a|, |b| < 2^31, so the exact product fits in 63 bits.
inline std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) {
  return ClampToInt32(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

}  // namespace tr
