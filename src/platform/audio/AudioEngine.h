// The game's audio front: sources play clips as voices through a mixer's groups, on a backend (a
// device, or headless for tests and bots). Main thread only. It knows nothing of scene objects: a
// source is just an id the caller keeps (an audio source component, a sound manager).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipCache.h"

namespace tr {

class HeadlessAudioBackend;

enum class AudioOutput {
  Headless,  // no sound: records what played (HeadlessAudioBackend)
  Device,    // the default sound device through SDL; falls back to Headless with a warning
  Offline,   // mixed into memory as game time advances (OfflineAudioBackend)
};

struct AudioEngineSettings {
  AudioOutput output = AudioOutput::Headless;
  int sampleRate = 48000;    // requested output rate, Hz (a device may choose its own)
  int bufferFrames = 1024;   // device buffer, frames: ~21 ms at 48 kHz
  int maxVoices = 32;        // voices sounding at once; past it the oldest non-looping voice gives way
  std::string deviceDriver;  // SDL audio driver name; empty = SDL's choice
  std::function<void(const std::string&)> warn;  // one-line warnings; empty = standard error
};

// Written in order, {"Music", 0.8f, true}: GCC 12 warns (an error here) about designated initialisers
// that leave a field out.
struct PlayParams {
  std::string_view group;  // mixer group to play through; empty = the mixer's root
  float volume = 1.0f;     // the source's level, 0..1, on top of the group's
  bool loop = false;       // play until stopped
};

class AudioEngine {
 public:
  explicit AudioEngine(const AudioEngineSettings& settings = {});
  // Uses `backend` as given (tests pass their own); settings.output is ignored.
  AudioEngine(std::unique_ptr<AudioBackend> backend, const AudioEngineSettings& settings = {});
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // A fresh source id, never returned before by this engine. Ids the caller picks itself work too.
  int NewSourceId() { return nextSource_++; }

  // Plays `clip` as the source's own sound: whatever the source played this way before stops; its
  // one-shots go on. Returns the voice, or 0 if nothing plays (null clip, all voices busy).
  VoiceId Play(int source, const ClipPtr& clip, const PlayParams& params = {});
  // Plays `clip` once alongside anything the source already plays; several overlap.
  VoiceId PlayOneShot(int source, const ClipPtr& clip, std::string_view group = {}, float volume = 1.0f);
  // Stops everything the source plays, one-shots included (a short fade, so nothing clicks).
  void Stop(int source);
  // Changes the level of the source's own sound while it plays, 0..1.
  void SetVolume(int source, float volume);

  // True while any sound of the source plays (also while the engine is paused).
  bool IsPlaying(int source) const;
  bool IsVoicePlaying(VoiceId voice) const;
  int ActiveVoices() const;

  // Master pause, for when the window loses focus: every voice holds its place.
  void Pause();
  void Resume();
  bool paused() const { return paused_; }

  // Once a frame: hands over mixer changes, advances the backend to `gameTime` (seconds, the clock
  // starting at 0) and forgets voices that have finished.
  void Update(double gameTime);

  // Routes voices through `mixer` from now on (null: a lone Master group). A playing voice keeps on if
  // its group sits at the same place in the new mixer (the same asset loaded again), else it stops.
  // The caller may keep the pointer and change the mixer's parameters; Play and Update pick the changes up.
  void SetMixer(std::shared_ptr<AudioMixer> mixer);
  AudioMixer& Mixer() { return *mixer_; }

  // Loads (once) a .wav or .sfx.json clip at this engine's output rate.
  ClipPtr LoadClip(const std::filesystem::path& path, AudioError& error);

  int SampleRate() const { return backend_->SampleRate(); }
  std::string_view BackendName() const { return backend_->Name(); }
  AudioBackend& Backend() { return *backend_; }
  // The recorder when running headless, else null.
  const HeadlessAudioBackend* Headless() const;

 private:
  struct Voice {
    VoiceId id = 0;
    int source = 0;
    ClipPtr clip;       // held here so the mixing never frees a clip
    std::string group;  // the group name asked for, to re-route when the mixer changes
    int groupIndex = 0;
    bool oneShot = false;
    bool loop = false;
    bool stopping = false;  // stop sent, the backend has not reported it finished yet
  };

  VoiceId Start(int source, const ClipPtr& clip, std::string_view group, float volume, bool loop, bool oneShot);
  int ResolveGroup(std::string_view group, const AudioClip& clip);
  bool MakeRoom();
  void StopVoice(Voice& voice);
  void SyncGroupGains(bool force);
  void Warn(const std::string& message);

  AudioEngineSettings settings_;
  std::shared_ptr<AudioMixer> mixer_;
  uint64_t mixerRevision_ = 0;
  std::vector<float> sentGains_;  // last gain sent per group
  std::vector<Voice> voices_;     // oldest first; declared before the backend so clips outlive it
  std::unique_ptr<AudioBackend> backend_;
  ClipCache clips_;
  std::vector<VoiceId> finished_;
  std::set<std::string> warned_;  // warnings given once
  VoiceId nextVoice_ = 1;
  int nextSource_ = 1;
  bool paused_ = false;
};

}  // namespace tr
