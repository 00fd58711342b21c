#include "platform/audio/OfflineAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace tr {
namespace {

constexpr int kBlockFrames = 512;  // mixed per call, like a device buffer

}  // namespace

OfflineAudioBackend::OfflineAudioBackend(int sampleRate, int voices) : mixer_(sampleRate, voices) {}

void OfflineAudioBackend::StartVoice(const VoiceStart& start) {
  AudioCommand c;
  c.type = AudioCommandType::Start;
  c.voice = start.voice;
  c.clip = start.clip;
  c.group = start.group;
  c.value = start.volume;
  c.loop = start.loop;
  mixer_.Apply(c);
}

void OfflineAudioBackend::StopVoice(VoiceId voice) {
  AudioCommand c;
  c.type = AudioCommandType::Stop;
  c.voice = voice;
  mixer_.Apply(c);
}

void OfflineAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  AudioCommand c;
  c.type = AudioCommandType::SetVolume;
  c.voice = voice;
  c.value = volume;
  mixer_.Apply(c);
}

void OfflineAudioBackend::SetGroupGain(int group, float gain) {
  AudioCommand c;
  c.type = AudioCommandType::SetGroupGain;
  c.group = group;
  c.value = gain;
  mixer_.Apply(c);
}

void OfflineAudioBackend::SetPaused(bool paused) {
  AudioCommand c;
  c.type = AudioCommandType::SetPaused;
  c.value = paused ? 1.0f : 0.0f;
  mixer_.Apply(c);
}

void OfflineAudioBackend::Advance(double gameTime) {
  const auto target = static_cast<int64_t>(std::llround(gameTime * mixer_.SampleRate()));
  while (framesMixed_ < target) {
    const int frames = static_cast<int>(std::min<int64_t>(kBlockFrames, target - framesMixed_));
    const size_t at = output_.size();
    output_.resize(at + static_cast<size_t>(frames) * VoiceMixer::kChannels);
    mixer_.Mix(output_.data() + at, frames);
    framesMixed_ += frames;
  }
}

void OfflineAudioBackend::CollectFinished(std::vector<VoiceId>& finished) {
  mixer_.ReleaseFinished([&](VoiceId id) {
    finished.push_back(id);
    return true;
  });
}

}  // namespace tr
