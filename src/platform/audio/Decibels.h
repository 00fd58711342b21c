// Conversions between decibels and linear gain, as the mixer's exposed parameters use them.
// -80 dB and below is exactly silent, so a switched-off group costs nothing and leaks nothing.
#pragma once

#include <cmath>

namespace tr {

inline constexpr float kSilentDb = -80.0f;  // at or below this level a gain is exactly 0
inline constexpr float kMaxDb = 20.0f;      // louder settings are clamped here (10x gain)

// Linear gain for a level in dB: 0 dB -> 1, -6 dB -> ~0.5, -80 dB (or lower, or NaN) -> 0.
inline float DbToGain(float db) {
  if (!(db > kSilentDb)) return 0.0f;
  if (db > kMaxDb) db = kMaxDb;
  return std::pow(10.0f, db / 20.0f);
}

// Level in dB for a linear gain; 0 (or less) gives kSilentDb.
inline float GainToDb(float gain) {
  if (!(gain > 0.0f)) return kSilentDb;
  const float db = 20.0f * std::log10(gain);
  return db < kSilentDb ? kSilentDb : db;
}

}  // namespace tr
