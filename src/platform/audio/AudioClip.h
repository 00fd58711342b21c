// An immutable block of decoded sound: interleaved float samples at one rate, mono or stereo.
// Clips are shared read-only between the game thread and the mixing thread; nothing here loads files.
// A clip may be made on first use: its length is known at once, its samples the first time anything
// asks for them (a synthesised clip that a headless run never mixes is never rendered).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tr {

class AudioClip {
 public:
  // Makes the samples of a clip made on first use; must return frames × channels values.
  using Renderer = std::function<std::vector<float>()>;

  // `samples` are interleaved frames of `channels` (1 or 2) values in [-1, 1] at `sampleRate` Hz.
  // Bad arguments (channels not 1/2, rate <= 0, a partial frame) are a programmer's mistake: asserted.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // A clip of `frames` frames whose samples `render` makes the first time they are asked for, once,
  // whichever thread asks first (callers that mix on another thread ask on the main thread first).
  AudioClip(std::string name, int sampleRate, int channels, int frames, Renderer render);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  double Duration() const { return static_cast<double>(frames_) / sampleRate_; }  // seconds
  const std::vector<float>& Samples() const;
  const float* Frame(int frame) const {
    return Samples().data() + static_cast<size_t>(frame) * static_cast<size_t>(channels_);
  }
  // Whether the samples exist yet (always, for a clip made from samples).
  bool Rendered() const { return !render_ || rendered_.load(std::memory_order_acquire); }

  // Largest absolute sample value; 0 for a silent clip.
  float Peak() const;

 private:
  std::string name_;
  int sampleRate_ = 48000;  // frames per second, Hz
  int channels_ = 1;        // 1 = mono, 2 = stereo (left, right)
  int frames_ = 0;
  Renderer render_;  // empty for a clip made from samples
  mutable std::once_flag renderOnce_;
  mutable std::atomic<bool> rendered_{false};  // set once, inside renderOnce_
  mutable std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tr
