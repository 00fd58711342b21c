// Offline sample-rate conversion for clips at load time (a windowed-sinc filter).
// Not for the mixing thread: it allocates, and it is far more careful than a live voice needs.
#pragma once

#include <vector>

namespace tr {

// Number of frames `frames` input frames become at the new rate (rounded to the nearest frame).
int ResampledFrames(int frames, int fromRate, int toRate);

// Converts interleaved frames of `channels` values from `fromRate` to `toRate` Hz. Content above the
// lower of the two Nyquist frequencies is filtered out, so downsampling does not alias.
// Equal rates return a copy. Rates must be positive (asserted).
std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate);

}  // namespace tr
