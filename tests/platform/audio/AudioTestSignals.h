// Small signal helpers shared by the audio tests: test clips and measurements of mixed output.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tr::test {

inline constexpr int kRate = 48000;  // the sample rate the audio tests mix and render at

// A mono clip holding one value throughout: mixed output then shows gains directly.
inline ClipPtr ConstantClip(float value, int frames, int rate = 48000, std::string name = "constant") {
  return std::make_shared<const AudioClip>(std::move(name), rate, 1,
                                           std::vector<float>(static_cast<size_t>(frames), value));
}

inline std::vector<float> Sine(double frequency, double seconds, int rate, float amplitude = 0.5f) {
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
  return s;
}

// Every `stride`-th value from `offset` (pick one channel of interleaved frames).
inline std::vector<float> Channel(const std::vector<float>& interleaved, int stride, int offset) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(offset); i < interleaved.size(); i += static_cast<size_t>(stride))
    out.push_back(interleaved[i]);
  return out;
}

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (from >= to) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * static_cast<double>(s[i]);
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Frequency estimated from upward zero crossings over the samples [from, to).
inline double ZeroCrossingFrequency(const std::vector<float>& s, int rate, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
  }
  return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

}  // namespace tr::test
