// An audio output that mixes on the caller's thread into memory, as fast as game time advances:
// for tests that listen to the actual mix, and for rendering sounds to a file. No device, no thread.
// Limitation: it keeps every mixed frame until ClearOutput, so it is not for hours of play.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace tr {

class OfflineAudioBackend final : public AudioBackend {
 public:
  explicit OfflineAudioBackend(int sampleRate = 48000, int voices = 128);

  std::string_view Name() const override { return "offline"; }
  int SampleRate() const override { return mixer_.sampleRate(); }
  void StartVoice(const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetGroupGain(int group, float gain) override;
  void SetPaused(bool paused) override;
  // Mixes the frames from the last time given up to `gameTime` (the clock starts at 0).
  void Advance(double gameTime) override;
  void CollectFinished(std::vector<VoiceId>& finished) override;

  // Interleaved stereo frames mixed since the start (or the last ClearOutput).
  const std::vector<float>& output() const { return output_; }
  void ClearOutput() { output_.clear(); }

 private:
  VoiceMixer mixer_;
  std::vector<float> output_;
  int64_t framesMixed_ = 0;
};

}  // namespace tr
