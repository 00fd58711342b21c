/*
 * Scales both channels of a frame by one shared gain, which keeps the stereo balance. The gain
 * carries over between calls, so blocks of a stream must be processed in order.
 */
#include "platform/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace tr {

SoftLimiter::SoftLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.05f, 0.999f)),
      // 1 - (1 - r)^(rate x release) = 0.95: three time constants over the release time.
      recover_(1.0f -
               std::exp(-3.0f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(std::max(sampleRate, 1))))) {}

void SoftLimiter::Process(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& left = out[2 * i];
    float& right = out[2 * i + 1];
    gain_ += (1.0f - gain_) * recover_;
    const float peak = std::max(std::abs(left), std::abs(right));
    // At a ceiling of 0.89 and a gain of 1, a peak of 1.78 sets the gain to 0.5. Silence never
    // gets here, so there is no division by zero.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    left *= gain_;
    right *= gain_;
  }
}

}  // namespace tr
