/*
 * Plays a fixed array of voice slots into one stereo buffer. Apply changes slot states, volumes
 * and group gains; Mix then advances the active slots, adds their samples and passes the sum
 * through the limiter. A slot goes from Free to Playing, perhaps through Stopping while it fades,
 * to Finished, and stays occupied until ReleaseFinished has reported it. Volume, group and stop
 * changes merely move the target gain, which MixSlot approaches frame by frame.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>

#include "platform/core/Assert.h"

namespace tr {
namespace {

constexpr float kRampSeconds = 0.005f;  // a full-scale gain change takes this long
// One clip frame in 32.32 fixed point; `kOne - 1` masks the fractional part.
constexpr uint64_t kOne = uint64_t{1} << 32;
constexpr float kFracScale = 1.0f / 4294967296.0f;

}  // namespace

VoiceMixer::VoiceMixer(int sampleRate, int capacity)
    : sampleRate_(sampleRate),
      rampStep_(1.0f / (kRampSeconds * static_cast<float>(sampleRate))),
      limiter_(sampleRate),
      slots_(static_cast<size_t>(capacity)) {
  TR_ASSERT(sampleRate > 0 && capacity > 0, "a voice mixer needs a positive sample rate and room for a voice");
  // Reserved here so that Apply can record a rejected start without allocating.
  rejected_.reserve(static_cast<size_t>(capacity));
  groupGains_.fill(1.0f);
}

VoiceMixer::Slot* VoiceMixer::Find(VoiceId id) {
  for (Slot& slot : slots_) {
    // Free slots are skipped because their reset id could match. Finished ones still match until
    // they are released.
    if (slot.state != SlotState::Free && slot.id == id) return &slot;
  }
  return nullptr;
}

int VoiceMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
    // Finished voices are not counted although they still hold a slot, so a start can be rejected
    // while this is below Capacity.
    return s.state == SlotState::Playing || s.state == SlotState::Stopping;
  }));
}

float VoiceMixer::TargetGain(const Slot& slot) const {
  // A stopping voice always heads for silence, so later volume or group changes cannot bring it
  // back.
  if (slot.state == SlotState::Stopping) return 0.0f;
  return slot.volume * groupGains_[static_cast<size_t>(slot.group)];
}

void VoiceMixer::Apply(const AudioCommand& command) {
  switch (command.type) {
    case AudioCommandType::Start: {
      const auto free =
          std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == SlotState::Free; });
      // An empty clip is turned away like a full mixer, because the loop wrapping takes a
      // remainder by the clip's frame count.
      if (free == slots_.end() || !command.clip || command.clip->frames() == 0) {
        if (rejected_.size() < rejected_.capacity()) rejected_.push_back(command.voice);
        return;
      }
      Slot& slot = *free;
      slot = Slot{};
      slot.state = SlotState::Playing;
      slot.id = command.voice;
      slot.clip = command.clip;
      slot.loop = command.loop;
      slot.group = std::clamp(command.group, 0, AudioMixer::kMaxGroups - 1);
      slot.volume = std::max(0.0f, command.value);
      // A 24000 Hz clip on a 48000 Hz output gets a step of half a frame, 2^31.
      slot.step = (static_cast<uint64_t>(command.clip->sampleRate()) << 32) / static_cast<uint64_t>(sampleRate_);
      // Clips start at full level: their own attack is authored, a ramp would blunt it.
      slot.gain = TargetGain(slot);
      return;
    }
    case AudioCommandType::Stop:
      if (Slot* slot = Find(command.voice); slot && slot->state == SlotState::Playing)
        slot->state = SlotState::Stopping;
      return;
    case AudioCommandType::SetVolume:
      if (Slot* slot = Find(command.voice)) slot->volume = std::max(0.0f, command.value);
      return;
    case AudioCommandType::SetGroupGain:
      if (command.group >= 0 && command.group < AudioMixer::kMaxGroups)
        groupGains_[static_cast<size_t>(command.group)] = std::max(0.0f, command.value);
      return;
    case AudioCommandType::SetPaused: paused_ = command.value != 0.0f; return;
  }
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
  // Pausing leaves positions and gains untouched, so voices resume exactly where they were.
  if (paused_) return;
  for (Slot& slot : slots_) {
    if (slot.state != SlotState::Playing && slot.state != SlotState::Stopping) continue;
    // Both gains must be zero: testing the target alone would cut off a fade still in progress.
    if (slot.gain == 0.0f && TargetGain(slot) == 0.0f) {
      // Silent (muted group or faded out): keep time moving without touching samples.
      if (slot.state == SlotState::Stopping) {
        slot.state = SlotState::Finished;
      } else {
        SkipSlot(slot, frames);
      }
      continue;
    }
    MixSlot(slot, out, frames);
  }
  limiter_.Process(out, frames);
}

void VoiceMixer::SkipSlot(Slot& slot, int frames) const {
  const auto clipFrames = static_cast<uint64_t>(slot.clip->frames());
  slot.position += slot.step * static_cast<uint64_t>(frames);
  if ((slot.position >> 32) < clipFrames) return;
  if (slot.loop) {
    // Wraps the whole frames and keeps the fraction, so the loop does not drift: position 250.5 in
    // a 100-frame clip becomes 50.5.
    slot.position = (((slot.position >> 32) % clipFrames) << 32) | (slot.position & (kOne - 1));
  } else {
    slot.state = SlotState::Finished;
  }
}

void VoiceMixer::MixSlot(Slot& slot, float* out, int frames) const {
  const AudioClip& clip = *slot.clip;
  const auto clipFrames = static_cast<uint64_t>(clip.frames());
  const float* data = clip.Samples().data();
  const bool stereo = clip.channels() == 2;
  const float target = TargetGain(slot);
  float gain = slot.gain;
  uint64_t position = slot.position;

  for (int i = 0; i < frames; ++i) {
    uint64_t index = position >> 32;
    // Checked before any read, so `index` stays inside the clip.
    if (index >= clipFrames) {
      if (!slot.loop) {
        slot.state = SlotState::Finished;
        break;
      }
      index %= clipFrames;
      position = (index << 32) | (position & (kOne - 1));
    }
    uint64_t next = index + 1;
    // Interpolation at the last frame blends into the first when looping; otherwise it holds the
    // last sample.
    if (next >= clipFrames) next = slot.loop ? 0 : index;
    const float frac = static_cast<float>(position & (kOne - 1)) * kFracScale;

    // Min and max stop the ramp exactly on the target. At 48000 Hz a step is 1/240, so fading from
    // 0.5 takes about 120 frames.
    gain = gain < target ? std::min(target, gain + rampStep_) : std::max(target, gain - rampStep_);
    float left = 0.0f;
    float right = 0.0f;
    if (stereo) {
      const float* a = data + 2 * index;
      const float* b = data + 2 * next;
      left = a[0] + (b[0] - a[0]) * frac;
      right = a[1] + (b[1] - a[1]) * frac;
    } else {
      left = data[index] + (data[next] - data[index]) * frac;
      right = left;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += slot.step;
    // The exact comparison works because the ramp above clamps to 0 rather than passing it.
    if (slot.state == SlotState::Stopping && gain == 0.0f) {
      slot.state = SlotState::Finished;
      break;
    }
  }
  // Saved so the next Mix call continues the ramp and position without a break.
  slot.gain = gain;
  slot.position = position;
}

}  // namespace tr
