// An audio output without sound: it records the voices started, with the game time, for tests and
// bots, and ends voices when their clip's length of game time has passed. It mixes nothing. The record
// keeps the newest kKeptSounds, so a game that plays on for hours does not grow with it.
// Limitation: a voice's end follows the caller's clock, at the granularity of its Advance calls.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tr {

struct PlayedSound {
  double time = 0.0;  // game time when it started, s
  std::string clip;   // the clip's name, e.g. "jump"
  int source = 0;     // the source id that played it
  std::string group;  // the mixer group it went through
  bool oneShot = false;
  bool loop = false;
};

class HeadlessAudioBackend final : public AudioBackend {
 public:
  // Far more than a match plays (a few dozen), so a test of one scene sees all of its sounds.
  static constexpr std::size_t kKeptSounds = 4096;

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

  // The voices started, oldest first: all of them, or the newest kKeptSounds once more have played.
  const std::deque<PlayedSound>& played() const { return played_; }
  // How many voices have started in all, including those no longer kept.
  std::size_t playedCount() const { return playedCount_; }
  void ClearPlayed() { played_.clear(); }

 private:
  struct Voice {
    double remaining = 0.0;  // game time left to play, s
    bool loop = false;
  };

  int sampleRate_;
  bool paused_ = false;
  double now_ = 0.0;  // last game time given, s; the clock starts at 0
  std::deque<PlayedSound> played_;
  std::size_t playedCount_ = 0;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> finished_;
};

}  // namespace tr
