#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tr {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  assert((channels_ == 1 || channels_ == 2) && "AudioClip: channels must be 1 or 2");
  assert(sampleRate_ > 0 && "AudioClip: sample rate must be positive");
  assert(samples_.size() % static_cast<size_t>(channels_) == 0 && "AudioClip: partial frame");
  frames_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace tr
