/*
 * Turns a SynthDesc into float samples by adding its notes one after another into shared left and
 * right buffers. RenderSynth fixes the frame and channel counts at once and gives the clip a
 * closure that calls RenderSynthSamples later. That function runs RenderNote per note, folds loop
 * tails back, then applies the clip volume and clamps. Within a note the signal passes from
 * oscillator to filter to envelope to pan, with phase, noise and filter state private to that
 * note.
 */
#include "platform/audio/SynthRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/core/Assert.h"

namespace tr {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the corner of a naive step so square and saw waves do not alias into a hiss (PolyBLEP).
double PolyBlep(double t, double dt) {
  // `t` is the phase in 0..1 and `dt` the phase advance per sample. The correction runs from -1 at
  // t = 0 up to 0 at t = dt, and from 0 at 1 - dt towards +1 just before the wrap. With dt = 0.1,
  // t = 0.05 gives 0.5 + 0.5 - 0.25 - 1 = -0.25. A dt of zero matches neither branch, so nothing
  // is divided by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class NoiseSource {
 public:
  // The final `| 1` keeps the state nonzero: the xorshift in Next maps zero to zero, which would
  // give a constant -1 instead of noise.
  explicit NoiseSource(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u | 1u) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps every sample.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterType type, double q) : type_(type), k_(1.0 / q) {}
  // Must run before the first Process, since the coefficients start at zero. The cutoff is held
  // below half the rate, where the tangent would blow up: at 48000 Hz the limit is 23520 Hz. The
  // integrator state is left alone, so a sweep can call this mid-note without restarting the
  // filter.
  void SetCutoff(double cutoff, double rate) {
    const double g = std::tan(std::numbers::pi * std::min(cutoff, rate * 0.49) / rate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  double Process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The two integrators carry the filter's memory to the next sample, so v1 and v2 have to be
    // computed from the old values first.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
      case FilterType::Lowpass: return v2;
      case FilterType::Bandpass: return v1;
      case FilterType::Highpass: return x - k_ * v1 - v2;
      case FilterType::None: break;
    }
    return x;
  }

 private:
  FilterType type_;
  double k_;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// (1 - x)^curve, without pow for the common shapes: it runs for every sample of every note.
double Fall(double x, float curve) {
  // The clamp makes the curve hold 1 before its start and 0 after its end. With curve 3, x = 0.5
  // gives 0.125.
  const double y = 1.0 - std::clamp(x, 0.0, 1.0);
  if (curve == 1.0f) return y;
  if (curve == 2.0f) return y * y;
  return std::pow(y, static_cast<double>(curve));
}

// Level of the note at `t` seconds, where `held` is the moment the release begins. With attack
// 0.1, decay 0.2, sustain 0.5 and curve 1, t = 0.2 is halfway through the decay: 0.5 + 0.5 * 0.5 =
// 0.75.
double EnvelopeAt(const SynthEnvelope& e, double t, double held) {
  const auto fall = [&](double x) { return Fall(x, e.curve); };
  const auto levelWhileHeld = [&](double time) {
    const double attack = static_cast<double>(e.attack);
    // A zero attack never enters this branch, because time is not below zero, so the division
    // cannot be by zero.
    if (time < attack) return time / attack;
    const double sustain = static_cast<double>(e.sustain);
    if (e.decay <= 0.0f) return sustain;
    return sustain + (1.0 - sustain) * fall((time - attack) / static_cast<double>(e.decay));
  };
  if (t < held) return levelWhileHeld(t);
  if (e.release <= 0.0f) return 0.0;
  // The release falls from the level actually reached, not from sustain. A note held 0.1 s with a
  // 0.2 s attack releases from 0.5, without a jump.
  return levelWhileHeld(held) * fall((t - held) / static_cast<double>(e.release));
}

// `duration` covers the held part alone; the release sounds after it.
double NoteLength(const SynthNote& n) {
  return static_cast<double>(n.duration) + static_cast<double>(n.envelope.release);
}

// Adds one note into `left`/`right` (right is empty for a mono render).
void RenderNote(const SynthNote& n, double rate, std::vector<float>& left, std::vector<float>& right) {
  const auto first = static_cast<size_t>(std::llround(static_cast<double>(n.start) * rate));
  const auto count = static_cast<size_t>(std::llround(NoteLength(n) * rate));
  const double held = static_cast<double>(n.duration);
  const double f0 = static_cast<double>(n.frequency);
  const double f1 = n.frequencyEnd > 0.0f ? static_cast<double>(n.frequencyEnd) : f0;
  const double filterStart = static_cast<double>(n.filter.cutoff);
  const double filterEnd = n.filter.cutoffEnd > 0.0f ? static_cast<double>(n.filter.cutoffEnd) : filterStart;
  // The sweep is a frequency ratio raised to a power, so both ends must be positive.
  const bool pitchSweeps = f1 != f0 && f0 > 0.0 && f1 > 0.0;
  const bool filterSweeps = filterEnd != filterStart;

  // Equal-power pan.
  const double angle = (static_cast<double>(n.pan) + 1.0) * std::numbers::pi / 4.0;
  // The factor of sqrt(2) gives a centred note a gain of 1 on both sides, the same as in a mono
  // render. Pan -1 gives about 1.414 left and 0 right.
  const double gainLeft = right.empty() ? 1.0 : std::cos(angle) * std::numbers::sqrt2;
  const double gainRight = std::sin(angle) * std::numbers::sqrt2;

  NoiseSource noise(n.seed);
  StateVariableFilter filter(n.filter.type, static_cast<double>(n.filter.resonance));
  filter.SetCutoff(filterStart, rate);
  double phase = 0.0;
  double heldValue = noise.Next();
  const double volume = static_cast<double>(n.volume);

  for (size_t i = 0; i < count && first + i < left.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Sweeps finish when the hold ends and keep their end value through the release. A note with
    // no hold starts at the end value.
    const double progress = held > 0.0 ? std::min(t / held, 1.0) : 1.0;
    // Equal times give equal musical intervals: from 200 to 800 Hz, the halfway point is 400 Hz.
    double f = pitchSweeps ? f0 * std::pow(f1 / f0, progress) : f0;
    if (n.vibratoDepth > 0.0f)
      f *= std::exp2(static_cast<double>(n.vibratoDepth) / 12.0 *
                     std::sin(kTwoPi * static_cast<double>(n.vibratoRate) * t));
    // Capping at half a cycle keeps the two correction zones in PolyBlep from overlapping.
    const double dt = std::min(f / rate, 0.5);

    double sample = 0.0;
    switch (n.wave) {
      case Waveform::Sine: sample = std::sin(kTwoPi * phase); break;
      // Its harmonics fall off fast enough that the naive shape does not audibly alias.
      case Waveform::Triangle: sample = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
      case Waveform::Square: {
        const double duty = static_cast<double>(n.duty);
        sample = phase < duty ? 1.0 : -1.0;
        // A square has two edges: the rise at phase 0 and the fall at `duty`. The second call
        // shifts the phase so that the fall lands on 0, and subtracts because the step goes the
        // other way.
        sample += PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        break;
      }
      case Waveform::Saw: sample = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Waveform::Noise: {
        // Pitched noise holds one random value per cycle: 4800 Hz at a rate of 48000 changes about
        // every ten samples. At zero, or at the sample rate and above, a new value is drawn per
        // sample.
        if (f <= 0.0 || f >= rate) {
          sample = noise.Next();
        } else {
          if (phase + f / rate >= 1.0) heldValue = noise.Next();
          sample = heldValue;
        }
        break;
      }
    }
    phase += f / rate;
    // Taking the floor, not subtracting 1, also brings the phase back when a step covers more than
    // one cycle.
    phase -= std::floor(phase);

    if (n.filter.type != FilterType::None) {
      if (filterSweeps) filter.SetCutoff(filterStart * std::pow(filterEnd / filterStart, progress), rate);
      sample = filter.Process(sample);
    }
    const double value = sample * volume * EnvelopeAt(n.envelope, t, held);
    left[first + i] += static_cast<float>(value * gainLeft);
    if (!right.empty()) right[first + i] += static_cast<float>(value * gainRight);
  }
}

}  // namespace

double SynthLength(const SynthDesc& desc) {
  if (desc.duration > 0.0f) return static_cast<double>(desc.duration);
  double end = 0.0;
  for (const SynthNote& n : desc.notes) end = std::max(end, static_cast<double>(n.start) + NoteLength(n));
  return end;
}

namespace {

bool IsStereo(const SynthDesc& desc) {
  return std::any_of(desc.notes.begin(), desc.notes.end(), [](const SynthNote& n) { return n.pan != 0.0f; });
}

size_t FrameCount(const SynthDesc& desc, double rate) {
  // At least one frame even for an empty description, so the loop fold never takes a remainder by
  // zero.
  return std::max<size_t>(1, static_cast<size_t>(std::llround(SynthLength(desc) * rate)));
}

}  // namespace

std::vector<float> RenderSynthSamples(const SynthDesc& desc, int sampleRate) {
  TR_ASSERT(sampleRate > 0, "a synthesised clip needs a positive sample rate");
  const double rate = sampleRate;
  const bool stereo = IsStereo(desc);
  const size_t frames = FrameCount(desc, rate);

  // Render past the end so tails exist to fold back onto the start of a loop.
  size_t rendered = frames;
  // Start and length are rounded separately in RenderNote, hence the extra frame: 10.5 + 10.5
  // frames round to 11 + 11 = 22, while the sum rounds to 21.
  for (const SynthNote& n : desc.notes)
    rendered = std::max(rendered,
                        static_cast<size_t>(std::llround((static_cast<double>(n.start) + NoteLength(n)) * rate)) + 1);
  std::vector<float> left(rendered, 0.0f);
  std::vector<float> right(stereo ? rendered : 0, 0.0f);
  for (const SynthNote& n : desc.notes) RenderNote(n, rate, left, right);

  if (desc.loopable) {
    // The remainder lets a long tail wrap several times: with 100 frames and 250 rendered, frames
    // 100-199 and then 200-249 are added from frame 0 on.
    for (size_t i = frames; i < rendered; ++i) {
      left[i % frames] += left[i];
      if (stereo) right[i % frames] += right[i];
    }
  }
  std::vector<float> samples(frames * (stereo ? 2 : 1));
  for (size_t i = 0; i < frames; ++i) {
    if (stereo) {
      // Volume and clamping come after all notes and folded tails are summed, so limiting acts on
      // the final level.
      samples[2 * i] = std::clamp(left[i] * desc.volume, -1.0f, 1.0f);
      samples[2 * i + 1] = std::clamp(right[i] * desc.volume, -1.0f, 1.0f);
    } else {
      samples[i] = std::clamp(left[i] * desc.volume, -1.0f, 1.0f);
    }
  }
  return samples;
}

ClipPtr RenderSynth(const SynthDesc& desc, const std::string& name, int sampleRate) {
  TR_ASSERT(sampleRate > 0, "a synthesised clip needs a positive sample rate");
  // Uses the same helpers as RenderSynthSamples, so the announced size matches the samples made
  // later. The closure copies `desc` because it can run after the caller's object is gone.
  const auto frames = static_cast<int>(FrameCount(desc, sampleRate));
  // Rendering costs far more than everything else a level loads, and a headless run never mixes:
  // the samples are made the first time something plays or reads them.
  return std::make_shared<const AudioClip>(name, sampleRate, IsStereo(desc) ? 2 : 1, frames,
                                           [desc, sampleRate] { return RenderSynthSamples(desc, sampleRate); });
}

}  // namespace tr
