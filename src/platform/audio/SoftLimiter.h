// SoftLimiter: keeps the summed mix below full scale without the harsh edges of clipping. When a frame
// would go over the ceiling the gain drops at once to just fit it, then recovers smoothly over the release
// time, so a pile-up of effects over the music gets quieter for a moment instead of distorting. Runs on
// the mixing thread; no allocation, no locks.
#pragma once

namespace tr {

class SoftLimiter {
 public:
  // `ceiling`: the highest level let through, 0..1 of full scale; `releaseSeconds`: time to recover most
  // of the way (about 95 %) after a peak.
  SoftLimiter(int sampleRate, float ceiling = 0.89f, float releaseSeconds = 0.25f);

  // Limits `frames` interleaved stereo frames in place.
  void Process(float* interleavedStereo, int frames);

  float gain() const { return gain_; }  // the gain applied to the last frame, 0..1
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float recover_;  // share of the gap to 1 closed per frame
  float gain_ = 1.0f;
};

}  // namespace tr
