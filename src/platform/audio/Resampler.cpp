#include "platform/audio/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/Assert.h"

namespace tr {
namespace {

constexpr int kZeroCrossings = 16;   // kernel half-width, in zero crossings of the sinc
constexpr int kTableSteps = 256;     // kernel table entries per zero crossing
constexpr double kKaiserBeta = 8.6;  // window shape: about 85 dB of stopband rejection
constexpr double kPassband = 0.95;   // cutoff as a fraction of the lower Nyquist frequency

double BesselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-12) break;
  }
  return sum;
}

// sinc(x) * kaiser(x / kZeroCrossings) for x in [0, kZeroCrossings], one extra entry so lookups can
// interpolate at the last step.
using KernelTable = std::array<float, kZeroCrossings * kTableSteps + 2>;

KernelTable MakeKernel() {
  KernelTable table{};
  const double norm = BesselI0(kKaiserBeta);
  for (size_t i = 0; i < table.size(); ++i) {
    const double x = static_cast<double>(i) / kTableSteps;
    if (x >= kZeroCrossings) {
      table[i] = 0.0f;
      continue;
    }
    const double r = x / kZeroCrossings;
    const double window = BesselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / norm;
    const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    table[i] = static_cast<float>(sinc * window);
  }
  return table;
}

float Kernel(const KernelTable& table, double x) {
  x = std::fabs(x) * kTableSteps;
  const auto i = static_cast<size_t>(x);
  if (i + 1 >= table.size()) return 0.0f;
  const auto frac = static_cast<float>(x - static_cast<double>(i));
  return table[i] + (table[i + 1] - table[i]) * frac;
}

}  // namespace

int ResampledFrames(int frames, int fromRate, int toRate) {
  const int64_t scaled = static_cast<int64_t>(frames) * toRate + fromRate / 2;
  return static_cast<int>(scaled / fromRate);
}

std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate) {
  TR_ASSERT(fromRate > 0 && toRate > 0 && channels > 0, "resampling needs positive rates and at least one channel");
  if (fromRate == toRate) return samples;

  const int inFrames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
  const int outFrames = ResampledFrames(inFrames, fromRate, toRate);
  std::vector<float> out(static_cast<size_t>(outFrames) * static_cast<size_t>(channels), 0.0f);

  static_assert(kZeroCrossings > 0);
  const KernelTable table = MakeKernel();
  // Cutoff relative to the input's Nyquist: below 1 when downsampling, so the kernel widens.
  const double cutoff = std::min(1.0, static_cast<double>(toRate) / fromRate) * kPassband;
  const double halfWidth = kZeroCrossings / cutoff;  // in input frames
  const double step = static_cast<double>(fromRate) / toRate;
  const auto stride = static_cast<size_t>(channels);  // samples per frame

  for (int j = 0; j < outFrames; ++j) {
    const double t = j * step;  // position in the input, frames
    const int first = std::max(0, static_cast<int>(std::floor(t - halfWidth)) + 1);
    const int last = std::min(inFrames - 1, static_cast<int>(std::floor(t + halfWidth)));
    for (size_t c = 0; c < stride; ++c) {
      double acc = 0.0;
      for (int i = first; i <= last; ++i) {
        const float w = Kernel(table, cutoff * (t - i));
        acc += static_cast<double>(w * samples[static_cast<size_t>(i) * stride + c]);
      }
      out[static_cast<size_t>(j) * stride + c] = static_cast<float>(acc * cutoff);
    }
  }
  return out;
}

}  // namespace tr
