// The mixing itself: a fixed set of voices summed into interleaved stereo float frames.
// Runs on whichever thread calls Mix (the device callback, or a test); it never allocates or locks
// after construction. It does not own clips: whoever sends Start keeps the clip alive until the voice
// comes back through ReleaseFinished.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioCommand.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoftLimiter.h"

namespace tr {

class VoiceMixer {
 public:
  static constexpr int kChannels = 2;  // output is always interleaved left, right

  // `sampleRate` is the output rate in Hz; `capacity` voices can sound (or fade out) at once.
  VoiceMixer(int sampleRate, int capacity);

  void Apply(const AudioCommand& command);

  // Overwrites `frames` stereo frames of `out` with the sum of all voices, through a soft limiter that
  // keeps every sample below full scale.
  // Clips at another rate than the output are stepped through with linear interpolation.
  void Mix(float* out, int frames);

  // Hands every finished voice to `send(VoiceId) -> bool` and frees its slot; a voice whose send
  // returns false stays finished and is offered again next time.
  template <typename Send>
  void ReleaseFinished(Send&& send) {
    for (Slot& slot : slots_) {
      if (slot.state == SlotState::Finished && send(slot.id)) slot = Slot{};
    }
    while (!rejected_.empty() && send(rejected_.back())) rejected_.pop_back();
  }

  int sampleRate() const { return sampleRate_; }
  int Capacity() const { return static_cast<int>(slots_.size()); }
  int ActiveVoices() const;  // started and not yet finished
  bool paused() const { return paused_; }

 private:
  enum class SlotState : uint8_t { Free, Playing, Stopping, Finished };

  struct Slot {
    SlotState state = SlotState::Free;
    bool loop = false;
    int group = 0;
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    uint64_t position = 0;  // read position in the clip, frames in 32.32 fixed point
    uint64_t step = 0;      // position advance per output frame, 32.32
    float volume = 1.0f;    // the voice's own level, 0..1
    float gain = 0.0f;      // gain applied at the last frame: ramps toward volume x group gain
  };

  Slot* Find(VoiceId id);
  float TargetGain(const Slot& slot) const;
  void MixSlot(Slot& slot, float* out, int frames) const;
  void SkipSlot(Slot& slot, int frames) const;

  int sampleRate_;
  float rampStep_;  // largest gain change per frame, so volume changes and stops do not click
  bool paused_ = false;
  SoftLimiter limiter_;
  std::vector<Slot> slots_;
  std::vector<VoiceId> rejected_;  // starts that found no free slot, reported as finished at once
  std::array<float, AudioMixer::kMaxGroups> groupGains_;
};

}  // namespace tr
