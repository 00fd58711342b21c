// An immutable block of decoded sound: interleaved float samples at one rate, mono or stereo.
// Clips are shared read-only between the game thread and the mixing thread; nothing here loads files.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tr {

class AudioClip {
 public:
  /// `samples` are interleaved frames of `channels` (1 or 2) values in [-1, 1] at `sampleRate` Hz.
  /// Bad arguments (channels not 1/2, rate <= 0, a partial frame) are a programmer's mistake: asserted.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  int Frames() const { return frames_; }
  double Duration() const { return static_cast<double>(frames_) / sampleRate_; }  // seconds
  const std::vector<float>& Samples() const { return samples_; }
  const float* Frame(int frame) const { return samples_.data() + static_cast<size_t>(frame) * channels_; }

  /// Largest absolute sample value; 0 for a silent clip.
  float Peak() const;

 private:
  std::string name_;
  int sampleRate_ = 48000;  // frames per second, Hz
  int channels_ = 1;        // 1 = mono, 2 = stereo (left, right)
  int frames_ = 0;
  std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tr
