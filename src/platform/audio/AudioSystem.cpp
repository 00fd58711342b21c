/*
 * Connects the AudioSource components to the engine: it loads the mixer asset once, at
 * construction, then forwards requests by source id. The engine runs on the world's absolute game
 * time, handed over in LateUpdate and again before a sound starts.
 */
#include "platform/audio/AudioSystem.h"

#include <cstdio>

#include "platform/audio/AudioAssets.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"

namespace tr {
namespace {

// Leaves mixerPath at its default, so the bool constructor still loads the standard mixer asset.
AudioSystemSettings DeviceOrHeadless(bool useDevice) {
  AudioSystemSettings s;
  s.engine.output = useDevice ? AudioOutput::Device : AudioOutput::Headless;
  return s;
}

}  // namespace

AudioSystem::AudioSystem(World& world, bool useDevice) : AudioSystem(world, DeviceOrHeadless(useDevice)) {}

AudioSystem::AudioSystem(World& world, const AudioSystemSettings& settings)
    : world_(world), settings_(settings), engine_(settings.engine) {
  // Assets must be registered with the world before this runs, because it is looked up here and
  // not again. Without it, or with an empty path, no mixer is set and no warning is given.
  Assets* assets = world_.service<Assets>();
  if (!assets || settings_.mixerPath.empty()) return;
  DataErrors errors;
  mixer_ = assets->Load<AudioMixerFile>(settings_.mixerPath, errors);
  if (mixer_) {
    engine_.SetMixer(mixer_->mixer());
  } else {
    const std::string why =
        errors.empty() ? settings_.mixerPath + ": cannot be loaded" : errors.all().front().ToString();
    Warn("audio: " + why + "; every sound plays through a lone Master group");
  }
}

AudioSystem::~AudioSystem() {
  // A system that has already been replaced must not clear its successor's entry.
  if (world_.service<AudioSystem>() == this) world_.SetService<AudioSystem>(nullptr);
}

void AudioSystem::Warn(const std::string& message) const {
  if (settings_.engine.warn) {
    settings_.engine.warn(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// The delta is ignored: passing absolute time means a CatchUp earlier in the frame does not count
// that time twice.
void AudioSystem::LateUpdate(float /*delta*/) { engine_.Update(world_.time().time); }

void AudioSystem::CatchUp() { engine_.Update(world_.time().time); }

int AudioSystem::NewSource() { return engine_.NewSourceId(); }

void AudioSystem::Play(int source, const AudioClipFile& clip, std::string_view group, float volume, bool loop) {
  CatchUp();
  engine_.Play(source, clip.clip, PlayParams{group, volume, loop});
}

void AudioSystem::PlayOneShot(int source, const AudioClipFile& clip, std::string_view group, float volume) {
  CatchUp();
  engine_.PlayOneShot(source, clip.clip, group, volume);
}

void AudioSystem::Stop(int source) { engine_.Stop(source); }

bool AudioSystem::IsPlaying(int source) const { return engine_.IsPlaying(source); }

void AudioSystem::SetPaused(bool paused) {
  if (paused) {
    engine_.Pause();
  } else {
    engine_.Resume();
  }
}

bool AudioSystem::paused() const { return engine_.paused(); }

AudioSystem* Audio(World& world) { return world.service<AudioSystem>(); }

}  // namespace tr
