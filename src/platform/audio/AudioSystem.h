// AudioSystem: the engine system over AudioEngine. Owns the engine and so the output (the sound card, or
// the recording headless backend), plays what the AudioSource components ask for through the scene's mixer
// asset, and pauses with the window. Components find it with world.service<AudioSystem>(), which the app
// sets; it owns no component and no scene object.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioEngine.h"
#include "platform/engine/EngineSystem.h"

namespace tr {

class AudioMixerFile;
class World;
struct AudioClipFile;

struct AudioSystemSettings {
  AudioEngineSettings engine;                       // output, rate, voice limit, where warnings go
  std::string mixerPath = "audio/main.mixer.json";  // mixer asset every source plays through
};

class AudioSystem : public EngineSystem {
 public:
  // `useDevice`: open the default sound card (falling back to headless with one warning line when
  // there is none); otherwise the headless recorder. Warnings go to standard error.
  AudioSystem(World& world, bool useDevice);
  // Loads the mixer asset through world.service<Assets>() at once, so it is the very object the scene
  // data references; without it (no Assets service, or a broken file: one warning) sounds play through
  // a lone root group. The world must outlive the system.
  AudioSystem(World& world, const AudioSystemSettings& settings);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  // Stops being the world's audio service (if it is), so sources left behind fall quiet instead of dangling.
  ~AudioSystem() override;

  const char* name() const override { return "audio"; }
  // Hands mixer changes to the output and advances it to the world's game time.
  void LateUpdate(float delta) override;

  // Used by AudioSource; `source` is an id from NewSource.
  int NewSource();
  void Play(int source, const AudioClipFile& clip, std::string_view group, float volume, bool loop);
  void PlayOneShot(int source, const AudioClipFile& clip, std::string_view group, float volume);
  void Stop(int source);
  bool IsPlaying(int source) const;

  // Holds every voice where it is (the window lost focus); game time passing meanwhile does not end them.
  void SetPaused(bool paused);
  bool paused() const;

  AudioEngine& engine() { return engine_; }
  const AudioEngine& engine() const { return engine_; }
  // The mixer asset every source plays through, or null when it could not be loaded.
  const std::shared_ptr<const AudioMixerFile>& mixer() const { return mixer_; }

 private:
  // Brings the output up to the current game time before a sound starts, so the headless record and
  // an offline mix place it in the frame that asked for it rather than the one before.
  void CatchUp();
  void Warn(const std::string& message) const;

  World& world_;
  AudioSystemSettings settings_;
  AudioEngine engine_;
  std::shared_ptr<const AudioMixerFile> mixer_;
};

// The world's audio system, or nullptr when the app has not set one.
AudioSystem* Audio(World& world);

}  // namespace tr
