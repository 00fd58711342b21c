// Sound in the page (web build): VoiceMixer mixes on the game's thread once a frame, a little ahead of the
// Web Audio clock, and each block is queued as an audio buffer to start where the last one ends. No script
// processor (deprecated, and the browser says so in its console) and no worklet file to ship.
// Browsers start sound only after a gesture: until the player first touches the page there is no audio
// context; the voices meanwhile play on silently in time, so the menu music is where it would be when the
// sound comes on, and the sound of the touch that unlocks it is the first one heard. Neither the context nor
// any mixing comes before the first frame has been shown, so it shows as soon as the game can draw it.
// Limitations: a frame longer than the lead (a very slow device) leaves a gap of silence.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace tr::web {

class WebAudioBackend final : public AudioBackend {
 public:
  WebAudioBackend(int sampleRate, int voices);
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  std::string_view Name() const override { return "web-audio"; }
  // The mixer runs on the game's thread here, so a synthesised clip renders at its first mix instead of
  // when it starts: the menu's music (a quarter of a second of synthesis) after the first frame is shown.
  bool ReadsSamples() const override { return false; }
  int SampleRate() const override { return mixer_.sampleRate(); }
  void StartVoice(const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetGroupGain(int group, float gain) override;
  void SetPaused(bool paused) override;
  void Advance(double gameTime) override;
  void CollectFinished(std::vector<VoiceId>& finished) override;

 private:
  void MixInto(int frames, bool queue);

  VoiceMixer mixer_;
  bool open_ = false;            // the page's audio context exists
  double scheduledUntil_ = 0.0;  // audio-clock time the queued blocks reach, s
  double lastGameTime_ = -1.0;   // before the context: game time the silent mix has reached
  std::vector<float> interleaved_;
  std::vector<float> planar_;  // left block, then right block, as Web Audio's buffers take them
};

}  // namespace tr::web
