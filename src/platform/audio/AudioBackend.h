// The seam between AudioEngine and an audio output: a device, a recorder for tests, an offline mix.
// Every call comes from the game's main thread; a backend that mixes elsewhere does its own handoff.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioCommand.h"

namespace tr {

class AudioClip;

// Everything a backend may want to know about a new voice. The views and the clip stay valid until
// the voice is reported finished (the engine holds them).
struct VoiceStart {
  VoiceId voice = 0;
  const AudioClip* clip = nullptr;
  int source = 0;              // the game's source id that asked for it
  int group = 0;               // index of the mixer group it plays through
  std::string_view groupName;  // that group's name, for records and logs
  float volume = 1.0f;         // the voice's own level, 0..1 (the group's gain comes on top)
  bool loop = false;
  bool oneShot = false;  // true: played alongside the source's own clip rather than replacing it
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  // The output rate clips should be decoded at, Hz.
  virtual int SampleRate() const = 0;
  // Whether the backend reads the samples of the clips it plays (a recorder only needs their length).
  // The engine makes a clip's samples on the main thread before handing it to a backend that does.
  virtual bool ReadsSamples() const { return true; }

  virtual void StartVoice(const VoiceStart& start) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  // `gain` is linear, already multiplied along the group's parents.
  virtual void SetGroupGain(int group, float gain) = 0;
  virtual void SetPaused(bool paused) = 0;

  // Called once a frame with the game time in seconds (never decreasing).
  virtual void Advance(double gameTime) = 0;
  // Appends the voices that have ended (played out or stopped) since the last call.
  virtual void CollectFinished(std::vector<VoiceId>& finished) = 0;
};

}  // namespace tr
