// Sound through SDL2's default output device. Built only with the window layer (TR_HAVE_SDL_AUDIO).
// The device thread runs VoiceMixer in SDL's callback; the game thread talks to it through two
// lock-free single-producer/single-consumer queues (commands in, finished voices out), so neither
// side ever waits for the other and the callback never allocates. Clips are immutable and kept alive
// by the engine until their voice comes back finished.
// Limitations: one device, opened once: a device unplugged mid-game is not reopened and the game goes
// on silently; the driver choice is SDL's process-wide hint and counts only before SDL audio starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioError.h"

namespace tr {

struct SdlApi;

struct SdlAudioSettings {
  int sampleRate = 48000;   // requested output rate, Hz; the device may pick its own
  int bufferFrames = 1024;  // device buffer, frames: ~21 ms at 48 kHz; smaller is quicker but may crackle
  int voices = 64;          // voices the mixer can hold at once (including ones fading out)
  std::string driver;       // SDL audio driver ("pulseaudio", "alsa", "dummy", ...); empty = SDL's choice
};

class SdlAudioBackend final : public AudioBackend {
  struct OpenKey {};  // only Open builds one

 public:
  // Opens and starts the default output device; null with `error` set if there is none.
  static std::unique_ptr<SdlAudioBackend> Open(const SdlAudioSettings& settings, AudioError& error);
  explicit SdlAudioBackend(OpenKey);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view Name() const override { return "sdl"; }
  int SampleRate() const override { return sampleRate_; }
  void StartVoice(const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetGroupGain(int group, float gain) override;
  void SetPaused(bool paused) override;
  void Advance(double gameTime) override;
  void CollectFinished(std::vector<VoiceId>& finished) override;

  // The SDL driver in use, e.g. "pulseaudio".
  const std::string& driver() const { return driver_; }

 private:
  struct Shared;  // what the device thread touches; defined in the source file

  static void MixCallback(void* backend, uint8_t* stream, int bytes);
  void Send(const AudioCommand& command);
  void Flush();

  const SdlApi* sdl_ = nullptr;  // set by Open
  std::unique_ptr<Shared> shared_;
  uint32_t device_ = 0;
  int sampleRate_ = 48000;
  std::string driver_;
  std::vector<AudioCommand> pending_;  // commands the queue had no room for; sent first next time
};

}  // namespace tr
