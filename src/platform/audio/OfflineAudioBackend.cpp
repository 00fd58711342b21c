/*
 * Drives a VoiceMixer directly from the calling thread. Voice, group and pause calls apply to the
 * mixer at once and are heard from the next Advance, which mixes up to the given time and appends
 * the frames to the output buffer.
 */
#include "platform/audio/OfflineAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace tr {
namespace {

constexpr int kBlockFrames = 512;  // mixed per call, like a device buffer

}  // namespace

OfflineAudioBackend::OfflineAudioBackend(int sampleRate, int voices) : mixer_(sampleRate, voices) {}

void OfflineAudioBackend::StartVoice(const VoiceStart& start) {
  mixer_.Apply(AudioCommand::StartVoice(start.voice, start.clip, start.group, start.volume, start.loop));
}

void OfflineAudioBackend::StopVoice(VoiceId voice) { mixer_.Apply(AudioCommand::StopVoice(voice)); }

void OfflineAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  mixer_.Apply(AudioCommand::VoiceVolume(voice, volume));
}

void OfflineAudioBackend::SetGroupGain(int group, float gain) { mixer_.Apply(AudioCommand::GroupGain(group, gain)); }

void OfflineAudioBackend::SetPaused(bool paused) { mixer_.Apply(AudioCommand::Paused(paused)); }

void OfflineAudioBackend::Advance(double gameTime) {
  // The target is counted from time zero, so rounding errors do not build up over many calls. At
  // 48000 Hz, advancing from 0 to 1/60 s gives 800 frames, mixed as 512 and then 288. A time at or
  // before the last one mixes nothing.
  const auto target = static_cast<int64_t>(std::llround(gameTime * mixer_.sampleRate()));
  while (framesMixed_ < target) {
    const int frames = static_cast<int>(std::min<int64_t>(kBlockFrames, target - framesMixed_));
    // An offset, not a pointer, because the resize may move the buffer.
    const size_t at = output_.size();
    output_.resize(at + static_cast<size_t>(frames) * VoiceMixer::kChannels);
    mixer_.Mix(output_.data() + at, frames);
    framesMixed_ += frames;
  }
}

void OfflineAudioBackend::CollectFinished(std::vector<VoiceId>& finished) {
  mixer_.ReleaseFinished([&](VoiceId id) {
    finished.push_back(id);
    // The vector can grow, so the id is always accepted here, unlike in a bounded queue.
    return true;
  });
}

}  // namespace tr
