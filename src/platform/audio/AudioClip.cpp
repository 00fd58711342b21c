/*
 * Holds a clip's samples, either given at construction or made by a renderer on the first call to
 * Samples(). Frame() and Peak() go through Samples() too, so each can trigger that rendering.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"

namespace tr {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  TR_ASSERT(channels_ == 1 || channels_ == 2, "AudioClip: channels must be 1 or 2");
  TR_ASSERT(sampleRate_ > 0, "AudioClip: sample rate must be positive");
  TR_ASSERT(samples_.size() % static_cast<size_t>(channels_) == 0, "AudioClip: partial frame");
  // Counts frames, not values: 96000 stereo samples make 48000 frames.
  frames_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames, Renderer render)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      render_(std::move(render)) {
  TR_ASSERT(channels_ == 1 || channels_ == 2, "AudioClip: channels must be 1 or 2");
  TR_ASSERT(sampleRate_ > 0, "AudioClip: sample rate must be positive");
  TR_ASSERT(frames_ >= 0, "AudioClip: negative length");
  TR_ASSERT(render_, "AudioClip: a clip made on first use needs a renderer");
}

const std::vector<float>& AudioClip::Samples() const {
  // The renderer is kept after use, so this test reads the same on every thread; call_once makes
  // late callers wait until the samples are complete.
  if (render_) {
    std::call_once(renderOnce_, [this] {
      samples_ = render_();
      TR_ASSERT(samples_.size() == static_cast<size_t>(frames_) * static_cast<size_t>(channels_),
                "AudioClip: the renderer made a clip of another length");
      // A renderer that broke its promise must not make the mixer read past the end.
      samples_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
      // Stored last, with release, so a thread that sees Rendered() return true also sees the
      // finished samples.
      rendered_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : Samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace tr
