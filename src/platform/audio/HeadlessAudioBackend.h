// An audio output without sound: it records each voice started, with the game time, for tests and
// bots, and ends voices when their clip's length of game time has passed. It mixes nothing.
// Limitation: a voice's end follows the caller's clock, at the granularity of its Advance calls.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tr {

struct PlayedSound {
  double time = 0.0;   // game time when it started, s
  std::string clip;    // the clip's name, e.g. "jump"
  int source = 0;      // the source id that played it
  std::string group;   // the mixer group it went through
  bool oneShot = false;
  bool loop = false;
};

class HeadlessAudioBackend final : public AudioBackend {
 public:
  explicit HeadlessAudioBackend(int sampleRate = 48000) : sampleRate_(sampleRate) {}

  std::string_view Name() const override { return "headless"; }
  int SampleRate() const override { return sampleRate_; }
  bool ReadsSamples() const override { return false; }
  void StartVoice(const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId, float) override {}
  void SetGroupGain(int, float) override {}
  void SetPaused(bool paused) override { paused_ = paused; }
  void Advance(double gameTime) override;
  void CollectFinished(std::vector<VoiceId>& finished) override;

  /// Every voice started, oldest first.
  const std::vector<PlayedSound>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  struct Voice {
    double remaining = 0.0;  // game time left to play, s
    bool loop = false;
  };

  int sampleRate_;
  bool paused_ = false;
  double now_ = 0.0;  // last game time given, s; the clock starts at 0
  std::vector<PlayedSound> played_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> finished_;
};

}  // namespace tr
